#include "game/flow/UIManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/SceneLookup.h"
#include "game/SceneNames.h"
#include "game/audio/SoundManager.h"
#include "game/courtyard/PlayedSetUps.h"
#include "game/economy/DailyReward.h"
#include "game/economy/NumberSystem.h"
#include "game/economy/StoreItem.h"
#include "game/flow/CountUp.h"
#include "game/flow/PreferenceKeys.h"
#include "game/play/AudianceController.h"
#include "game/play/FlameCollide.h"
#include "game/play/LighterManage.h"
#include "game/view/CamRot.h"
#include "game/view/PhotoMode.h"
#include "game/view/RotateManage.h"

namespace game {

namespace {

constexpr int kSetUpCount = 52;
constexpr glm::vec3 kSetUpPosition{0, -0.4162235F, 0};
using keys::kFirstLighter;
using keys::kFirstTheme;
constexpr float kRigScale = 15;

bool shown(const UIManager::ObjectRef& object) {
  return object && object->activeInHierarchy();
}

void show(const UIManager::ObjectRef& object, bool visible) {
  if (object) object->setActive(visible);
}

// Puts a picture on the image of an object and sizes it to the picture.
void showPicture(const UIManager::ObjectRef& object, const UIManager::Picture& picture) {
  if (!object) return;
  if (auto* image = object->getComponent<engine::Image>()) {
    image->setSprite(picture);
    image->setNativeSize();
  }
}

}  // namespace

void UIManager::awake() {
  engine::PreferenceStore& prefs = engine().prefs();
  // A new player has no bag yet: it is first written at the second level's completion.
  if (prefs.getString(keys::firstaa).empty()) {
    prefs.setString(keys::firstaa, keys::kFirstRunMarker);
    return;
  }
  listNumbers.clear();
  savelistCount = prefs.getInt(keys::count);
  // The bag holds distinct set-up numbers; stored entries that could not be one are left out,
  // so a damaged store costs at most those levels, never the game.
  const int stored = std::clamp(savelistCount, 0, kSetUpCount);
  bool skipped = stored != savelistCount;
  for (int i = 0; i < stored; ++i) {
    const std::int32_t number = prefs.getInt(keys::player(i));
    const bool valid =
        number >= 0 && number < kSetUpCount &&
        std::find(listNumbers.begin(), listNumbers.end(), number) == listNumbers.end();
    if (valid) {
      listNumbers.push_back(number);
    } else {
      skipped = true;
    }
  }
  if (skipped) {
    engine().log().warning(
        "the stored level bag held entries that are not set-ups; they are skipped");
  }
}

void UIManager::onEnable() {
  engine::PreferenceStore& prefs = engine().prefs();
  std::shared_ptr<const engine::Material> skin;
  if (prefs.getInt(keys::DefaultVals) != 0) {
    loadTheme(prefs.getString(keys::CurrentTheme));
    skin = storedLighterSkin();
  } else {
    prefs.setString(keys::CurrentTheme, kFirstTheme);
    loadTheme(prefs.getString(keys::CurrentTheme));
    skin = LighterMats.size() > 1 ? LighterMats[1] : nullptr;
  }
  if (auto* lighter = engine().find<LighterManage>()) {
    const engine::Transform& body = lighter->transform();
    if (body.childCount() > LighterManage::kBodyChildIndex) {
      auto* renderer =
          body.child(LighterManage::kBodyChildIndex).object().getComponent<engine::MeshRenderer>();
      if (renderer != nullptr && skin) renderer->material = skin;
    }
  }
  show(Indicator, prefs.getInt(keys::StoreAlertIndicator) != keys::kStoreItemsToUnlock);
}

void UIManager::loadTheme(const std::string& theme) {
  if (engine().scenes().has(theme)) {
    engine().scenes().load(theme);
    return;
  }
  // Only the game writes this key; a value it would not write still must not stop the game.
  engine().log().warning("the stored theme \"" + theme + "\" is not a theme scene; " +
                         std::string(kFirstTheme) + " is shown");
  engine().scenes().load(kFirstTheme);
}

std::shared_ptr<const engine::Material> UIManager::storedLighterSkin() {
  const std::string stored = engine().prefs().getString(keys::CurrentLighter);
  int index = -1;
  if (stored.size() > kFirstLighter.size() - 1) {
    const char* first = stored.data() + kFirstLighter.size() - 1;
    const char* last = stored.data() + stored.size();
    const auto [end, failure] = std::from_chars(first, last, index);
    if (failure != std::errc() || end != last) index = -1;
  }
  if (index >= 1 && index <= 8 && static_cast<std::size_t>(index) < LighterMats.size()) {
    return LighterMats[static_cast<std::size_t>(index)];
  }
  if (warnedLighter_ != stored) {
    warnedLighter_ = stored;
    engine().log().warning("the stored lighter \"" + stored +
                           "\" names no lighter skin; skin 1 is used");
  }
  return LighterMats.size() > 1 ? LighterMats[1] : nullptr;
}

void UIManager::start() {
  engine::PreferenceStore& prefs = engine().prefs();
  if (prefs.getInt(keys::DefaultVals) == 0) {
    SetDefaults();
    prefs.setInt(keys::DefaultVals, 1);
  }
  isHomeAds = false;
  InterNothanks = false;
  CanClaim = true;
  if (prefs.getInt(keys::FirstCracker) != 0) {
    SetFirstStart();
  } else {
    // A new player's first level is always set-up 0, outside the bag.
    placeSetUp(0);
  }
  sManager = engine().find<SoundManager>();
}

void UIManager::SetDefaults() {
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.setInt(keys::SoundPref, 1);
  prefs.setInt(keys::MusicPref, 1);
  prefs.setInt(keys::HapticPref, 1);
  prefs.setString(kFirstTheme, keys::kOwned);
  prefs.setString(kFirstLighter, keys::kOwned);
  prefs.setString(keys::CurrentTheme, kFirstTheme);
  prefs.setString(keys::CurrentLighter, kFirstLighter);
  prefs.setInt(keys::StoreAlertIndicator, 0);
}

void UIManager::SetFirstStart() {
  engine::PreferenceStore& prefs = engine().prefs();
  if (listNumbers.empty()) {
    for (int number = 0; number < kSetUpCount; ++number)
      listNumbers.push_back(number);
  }
  const auto bagSize = static_cast<std::int32_t>(listNumbers.size());
  // A stored position from an earlier draw of this run is used again; one that no longer fits
  // the bag cannot be, so it is drawn anew.
  if (!ChangeLevel || prefs.getInt(keys::LevelChange) >= bagSize ||
      prefs.getInt(keys::LevelChange) < 0) {
    const int position = engine().random().range(0, bagSize);
    c = position;
    prefs.setInt(keys::LevelChange, position);
    ChangeLevel = true;
  }
  const int number = listNumbers[static_cast<std::size_t>(prefs.getInt(keys::LevelChange))];
  placeSetUp(number);
  if (auto* flame = engine().find<FlameCollide>()) flame->CurrentInt = number;
}

void UIManager::placeSetUp(int setUpNumber) {
  engine::SceneObject& setUp =
      engine().instantiate("Crackers/Cracker-" + std::to_string(setUpNumber));
  if (engine::SceneObject* city = engine().find(names::City)) {
    setUp.transform().setParent(&city->transform(), true);
  }
  setUp.transform().setPosition(kSetUpPosition);
  setUp.transform().setLocalScale({1, 1, 1});
  Crackersss = &setUp;
}

void UIManager::update() {
  // Like the balance, the comfort settings are read every frame: the picture always follows
  // what the store holds.
  applyViewComfort();
  // The balance is never cached: every frame the counters show what the store holds.
  const std::int32_t coins = engine().prefs().getInt(keys::Coins);
  for (engine::Text* label : {HomeCoinText.get(), StoreCoinText.get(), coinText.get()}) {
    if (label != nullptr) coinLabel_.show(*label, coins);
  }
  const engine::Input& input = engine().input();
  // The back key quits from the home panel only.
  const DailyReward* daily = DailyReward::Instance();
  if (input.backWentUp() && shown(BasicUiCanvas) && shown(GamePlayPop) && !shown(SettingPop) &&
      !shown(StoreObj) && !(daily != nullptr && shown(daily->RewardPop))) {
    engine().app().quit();
  }
  if (StoreItem::buySound) {
    StoreItem::buySound = false;
    if (sManager) sManager->OnBuy();
  }
}

void UIManager::OnPlayBtn() {
  show(GamePlayPop, false);
  CanClaim = true;
  if (sManager) sManager->OnButtonTap();
  show(HandPopUp, engine().prefs().getInt(keys::HandAnim) == 0);
}

void UIManager::LevelClear() {
  // A level can end in the photo mode's slow motion: the player gets the view back first, so
  // the reset below starts from the view the level left.
  if (PhotoMode* photo = engine().find<PhotoMode>()) photo->OnClosePhoto();
  engine::Random& random = engine().random();
  engine::PreferenceStore& prefs = engine().prefs();
  if (!WinEmojiTextSprites.empty()) {
    const int pick = random.range(0, static_cast<int>(WinEmojiTextSprites.size()));
    showPicture(EmojiWinText, WinEmojiTextSprites[static_cast<std::size_t>(pick)]);
  }
  if (!WinEmojiSprites.empty()) {
    const int pick = random.range(0, static_cast<int>(WinEmojiSprites.size()));
    showPicture(WinEmoji, WinEmojiSprites[static_cast<std::size_t>(pick)]);
  }
  show(LevelComplatePop, true);
  FS_INVOKE(OnNoThanksTrueWaiter, 1.1);
  if (engine::SceneObject* earnings = scene::required(engine(), names::Earnings)) {
    if (engine::Transform* label = scene::requiredChild(engine(), *earnings, names::EarningsText)) {
      if (auto* text = label->object().getComponent<engine::Text>()) text->setText("100");
    }
  }
  const int drawn = random.range(2, 6);
  for (const Picture& picture : allMultipliers) {
    if (picture && picture->name == std::to_string(drawn)) {
      if (engine::SceneObject* multiplier = scene::required(engine(), names::multiplier)) {
        if (auto* image = multiplier->getComponent<engine::Image>()) image->setSprite(picture);
      }
      MultiplyBy = drawn;
    }
  }
  CountUp(prefs, keys::LevelText);
  ChangeLevel = false;
  const bool fromTheBag = prefs.getInt(keys::FirstCracker) != 0;
  if (fromTheBag && c >= 0 && c < static_cast<std::int32_t>(listNumbers.size())) {
    listNumbers.erase(listNumbers.begin() + c);
    for (std::size_t i = 0; i < listNumbers.size(); ++i) {
      prefs.setInt(keys::player(static_cast<int>(i)), listNumbers[i]);
    }
    prefs.setInt(keys::count, static_cast<std::int32_t>(listNumbers.size()));
  }
  if (engine::SceneObject* setUp = Crackersss.get()) engine().destroy(*setUp);
  OnResetCamera();
  if (sManager) {
    // The cheer comes from the crowd as a whole: the middle of the spectators.
    glm::vec3 sum(0);
    int counted = 0;
    for (const ObjectRef& spectator : Audiance) {
      if (!spectator) continue;
      sum += spectator->transform().position();
      ++counted;
    }
    if (counted > 0) sManager->From(sum / static_cast<float>(counted));
    sManager->OnCrowd();
  }
  prefs.setInt(keys::FirstCracker, 1);
  show(SwipePopUp, false);
  for (const ObjectRef& spectator : Audiance) {
    if (!spectator) continue;
    if (auto* animator = spectator->getComponent<engine::Animator>())
      animator->setController(OnIdle);
    if (auto* controller = spectator->getComponent<AudianceController>()) {
      controller->OnChanging();
      controller->IsForCheering = false;
    }
  }
  // The courtyard's tray offers every set-up the player has completed a level with. A new
  // player's first level is set-up 0, which was never drawn and never written to the flame.
  if (!fromTheBag) {
    courtyard::played::mark(prefs, 0);
  } else if (const auto* flame = engine().find<FlameCollide>()) {
    courtyard::played::mark(prefs, flame->CurrentInt);
  }
}

void UIManager::OnResetCamera() {
  if (auto* rotate = engine().find<RotateManage>()) rotate->CameraResetOn = true;
  putCameraRigsBack();
}

void UIManager::putCameraRigsBack() {
  const glm::quat identity(1, 0, 0, 0);
  const glm::vec3 rigScale(kRigScale);
  RotateManage* rotate = engine().find<RotateManage>();
  if (rotate != nullptr) {
    rotate->IsFar = false;
    rotate->ScaleVal = kRigScale;
  }
  if (engine::SceneObject* rig = CameraParent1.get()) {
    rig->transform().setPosition({0, 0, 0});
    rig->transform().setLocalRotation(identity);
    if (rig->transform().childCount() > 0) rig->transform().child(0).setLocalRotation(identity);
    rig->transform().setLocalScale(rigScale);
  }
  if (engine::SceneObject* rig = CameraParent2.get()) {
    rig->transform().setPosition({0, 0, 0});
    rig->transform().setLocalRotation(identity);
    rig->transform().setLocalScale(rigScale);
  }
  if (rotate != nullptr) {
    rotate->rotation = identity;
    rotate->rotationYAxis = 0;
  }
  if (CamRot* tilt = engine().find<CamRot>()) {
    tilt->rotation = identity;
    tilt->rotationXAxis = 0;
  }
}

void UIManager::OnNoThanksTrueWaiter() {
  show(NoThanks, true);
}

}  // namespace game
