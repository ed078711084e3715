#include "game/economy/StoreItem.h"

#include <array>
#include <cstddef>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/SceneLookup.h"
#include "game/SceneNames.h"
#include "game/ads/demoads.h"
#include "game/audio/SoundManager.h"
#include "game/flow/CountUp.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"

namespace game {

namespace {

constexpr std::string_view kNoEnoughCoinNotice = "NoEnoughCoin";
constexpr std::string_view kNoInternetNotice = "NoInternet";
constexpr glm::vec3 kNoticePosition{0, -245, -240};
constexpr double kNoticeSeconds = 1.0;
// An entry sits four levels below the panel it belongs to.
constexpr int kPanelGenerations = 4;
// The themes with a daytime sky get the day music; every other theme the night music.
constexpr std::array<std::string_view, 3> kDayThemes = {"Theme1", "Theme3", "Theme6"};

// The entry's children, in order.
constexpr std::size_t kBuy = 0;
constexpr std::size_t kWatchVideo = 1;
constexpr std::size_t kSelect = 2;
constexpr std::size_t kSelected = 3;

engine::Button* buttonAt(const engine::Transform& entry, std::size_t index) {
  if (index >= entry.childCount()) return nullptr;
  return entry.child(index).object().getComponent<engine::Button>();
}

// A button's label is its first child.
engine::Text* labelOf(const engine::Ref<engine::Button>& button) {
  if (!button || button->transform().childCount() == 0) return nullptr;
  return button->transform().child(0).object().getComponent<engine::Text>();
}

void show(const engine::Ref<engine::Button>& button, bool visible) {
  if (button) button->object().setActive(visible);
}

void listen(const engine::Ref<engine::Button>& button, StoreItem& item,
            void (StoreItem::*handler)()) {
  if (!button) return;
  button->onClick().addListener([self = engine::Ref<StoreItem>(item), handler] {
    if (StoreItem* entry = self.get()) (entry->*handler)();
  });
}

void raiseStoreAlert(engine::PreferenceStore& prefs) {
  CountUp(prefs, keys::StoreAlertIndicator);
}

}  // namespace

void StoreItem::awake() {
  buySound = false;
  const engine::Transform& entry = transform();
  coinButton = buttonAt(entry, kBuy);
  adButton = buttonAt(entry, kWatchVideo);
  selectButton = buttonAt(entry, kSelect);
  selectedButton = buttonAt(entry, kSelected);
  CoinText = labelOf(coinButton);
  AdsText = labelOf(adButton);
  listen(coinButton, *this, &StoreItem::OnCoin);
  listen(adButton, *this, &StoreItem::OnRewardAd);
  listen(selectButton, *this, &StoreItem::OnSelect);
  listen(selectedButton, *this, &StoreItem::OnSelected);
  const engine::Transform* panel = &entry;
  for (int i = 0; i < kPanelGenerations && panel != nullptr; ++i)
    panel = panel->parent();
  categoryName = panel != nullptr ? panel->object().name() : std::string();
  CheckAvailibility();
}

bool StoreItem::isTheme() const {
  return categoryName == names::ThemePanel;
}

bool StoreItem::isLighter() const {
  return categoryName == names::LighterPanel;
}

void StoreItem::showButtons(bool buy, bool watchVideo, bool select, bool selected) {
  show(coinButton, buy);
  show(adButton, watchVideo);
  show(selectButton, select);
  show(selectedButton, selected);
}

void StoreItem::CheckAvailibility() {
  engine::PreferenceStore& prefs = engine().prefs();
  const std::string& key = object().name();
  if (prefs.getString(key) != keys::kOwned) {
    if (!IsAdBased) {
      showButtons(true, false, false, false);
      // The exact price, never abbreviated as the coin counters are.
      if (CoinText) CoinText->setText(std::to_string(RequiredCoinAmount));
      return;
    }
    const std::int32_t watched = prefs.getInt(keys::rewardCounts(key));
    showButtons(false, true, false, false);
    if (AdsText) {
      AdsText->setText(std::to_string(watched) + "/" + std::to_string(RequiredAdsAmount));
    }
    // Only the exact count unlocks: a requirement lowered below what was already watched
    // leaves the entry collecting.
    if (watched != RequiredAdsAmount) return;
    // The unlock is recorded at once, so it is announced exactly once: an entry left
    // unselected must not raise the store alert and the purchase sound at every later check.
    prefs.setString(key, keys::kOwned);
    raiseStoreAlert(prefs);
    buySound = true;
    showButtons(false, false, true, false);
  }
  showOwned();
}

void StoreItem::showOwned() {
  std::string_view currentKey;
  if (isTheme()) {
    currentKey = keys::CurrentTheme;
  } else if (isLighter()) {
    currentKey = keys::CurrentLighter;
  } else {
    return;  // not a panel of the store: the scene's own layout stays
  }
  const std::string& name = object().name();
  const bool current = engine().prefs().getString(currentKey) == name;
  showButtons(false, false, !current, current);
  // The theme entry names its own theme scene.
  if (current && isTheme()) engine().scenes().load(name);
}

void StoreItem::OnCoin() {
  engine::PreferenceStore& prefs = engine().prefs();
  const std::int32_t balance = prefs.getInt(keys::Coins);
  if (balance < RequiredCoinAmount) {
    showNotice(kNoEnoughCoinNotice);
    return;
  }
  prefs.setInt(keys::Coins, balance - RequiredCoinAmount);
  prefs.setString(object().name(), keys::kOwned);
  CheckAvailibility();
  raiseStoreAlert(prefs);
  if (SoundManager* sound = engine().find<SoundManager>()) sound->OnBuy();
}

void StoreItem::OnRewardAd() {
  if (engine().app().reachability() == engine::Reachability::NotReachable) {
    showNotice(kNoInternetNotice);
    return;
  }
  // One store video at a time, whichever entry asked for it.
  if (OnReward) return;
  UIManager* levelCycle = engine().find<UIManager>();
  if (levelCycle == nullptr) return;
  isStoreRV = true;
  OnReward = true;
  if (!levelCycle->StartRewardVideoForStore(object())) showNotice(kVideoNotReadyNotice);
}

void StoreItem::AfterRewardAd() {
  OnReward = false;
  isStoreRV = false;
  engine::PreferenceStore& prefs = engine().prefs();
  const std::string counter = keys::rewardCounts(object().name());
  CountUp(prefs, counter);
  CheckAvailibility();
}

void StoreItem::OnSelect() {
  engine::PreferenceStore& prefs = engine().prefs();
  const std::string& name = object().name();
  if (isTheme()) prefs.setString(keys::CurrentTheme, name);
  if (isLighter()) prefs.setString(keys::CurrentLighter, name);
  prefs.setString(name, keys::kOwned);
  // The entry that was current until now shows select again, this one the marker.
  entries_.clear();
  engine().findAll(entries_);
  for (StoreItem* entry : entries_)
    entry->CheckAvailibility();
  SoundManager* sound = engine().find<SoundManager>();
  if (sound == nullptr) return;
  sound->OnButtonTap();
  restartMusic(*sound);
}

void StoreItem::restartMusic(SoundManager& sound) {
  engine::AudioSource* music = sound.musicSource.get();
  if (music == nullptr) return;
  const std::string theme = engine().prefs().getString(keys::CurrentTheme);
  bool day = false;
  for (std::string_view dayTheme : kDayThemes)
    day = day || theme == dayTheme;
  // Any selection, a lighter's too, starts the current theme's music from the beginning; its
  // volume keeps following the music setting.
  music->clip = day ? sound.BgClipDay : sound.BgClipNight;
  music->loop = true;
  music->play();
}

void StoreItem::OnSelected() {}

void StoreItem::showNotice(std::string_view templatePath) {
  if (NoInternetTextWaiter) return;
  engine::SceneObject& notice = engine().instantiate(templatePath);
  if (engine::SceneObject* store = scene::required(engine(), names::StorePopPath)) {
    notice.transform().setParent(&store->transform(), false);
  }
  notice.transform().setLocalPosition(kNoticePosition);
  engine().destroy(notice, kNoticeSeconds);
  NoInternetTextWaiter = true;
  FS_INVOKE(OnTrueInternetWaiter, kNoticeSeconds);
  if (SoundManager* sound = engine().find<SoundManager>()) sound->OnNotAvailable();
}

void StoreItem::OnTrueInternetWaiter() {
  NoInternetTextWaiter = false;
}

}  // namespace game
