// The home panel's menus of UIManager: settings and its toggles, the privacy policy, the store
// and its tabs. The screens are only shown and hidden objects; the toggles' state lives in the
// preference store alone, so the icons are refreshed from it whenever they can be seen.
#include <string>

#include "config/AdSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"

namespace game {

namespace {

void show(const UIManager::ObjectRef& object, bool visible) {
  if (object) object->setActive(visible);
}

void showPicture(const engine::Ref<engine::Image>& image, const UIManager::Picture& picture) {
  if (engine::Image* shown = image.get()) {
    shown->setSprite(picture);
    shown->setNativeSize();
  }
}

// A toggle key holds 1 (on) or 0 (off); any other value is left alone by its toggle.
enum class Toggle { Switched, Unchanged };

Toggle flip(engine::PreferenceStore& prefs, std::string_view key) {
  const std::int32_t value = prefs.getInt(key);
  if (value != 0 && value != 1) return Toggle::Unchanged;
  prefs.setInt(key, value == 1 ? 0 : 1);
  return Toggle::Switched;
}

}  // namespace

void UIManager::tapSound() {
  if (sManager) sManager->OnButtonTap();
}

void UIManager::OnSetting() {
  if (VersionTxt) {
    if (auto* label = VersionTxt->getComponent<engine::Text>()) {
      label->setText("Version " + engine().app().version());
    }
  }
  show(GamePlayPop, false);
  show(SettingPop, true);
  CheckSetting();
  tapSound();
}

void UIManager::CheckSetting() {
  engine::PreferenceStore& prefs = engine().prefs();
  const struct {
    std::string_view key;
    const engine::Ref<engine::Image>& image;
    const Picture& on;
    const Picture& off;
  } toggles[] = {
      {keys::SoundPref, SoundImage, OnSoundSprite, OffSoundSprite},
      {keys::MusicPref, MusicImage, OnMusicSprite, OffMusicSprite},
      {keys::HapticPref, HapticImage, OnHapticSprite, OffHapticSprite},
      {keys::ReduceFlashingPref, FlashingImage, OnFlashingSprite, OffFlashingSprite},
      {keys::ReduceMotionPref, MotionImage, OnMotionSprite, OffMotionSprite},
  };
  for (const auto& toggle : toggles) {
    engine::Image* image = toggle.image.get();
    if (image == nullptr) continue;
    const std::int32_t value = prefs.getInt(toggle.key);
    if (value == 1) image->setSprite(toggle.on);
    if (value == 0) image->setSprite(toggle.off);
  }
}

void UIManager::OnSound() {
  engine::PreferenceStore& prefs = engine().prefs();
  const bool wasOff = prefs.getInt(keys::SoundPref) == 0;
  // The tap is played after sound comes on, so it is heard; switching off plays nothing.
  if (flip(prefs, keys::SoundPref) == Toggle::Switched && wasOff) tapSound();
  CheckSetting();
}

void UIManager::OnMusic() {
  if (flip(engine().prefs(), keys::MusicPref) == Toggle::Switched) tapSound();
  CheckSetting();
}

void UIManager::OnHaptic() {
  // The tap's haptic follows the key just written: on is confirmed by a tick, off by none.
  if (flip(engine().prefs(), keys::HapticPref) == Toggle::Switched) tapSound();
  CheckSetting();
}

void UIManager::OnReduceFlashing() {
  if (flip(engine().prefs(), keys::ReduceFlashingPref) == Toggle::Switched) tapSound();
  CheckSetting();
  applyViewComfort();
}

void UIManager::OnReduceMotion() {
  if (flip(engine().prefs(), keys::ReduceMotionPref) == Toggle::Switched) tapSound();
  CheckSetting();
  applyViewComfort();
}

void UIManager::applyViewComfort() {
  const engine::PreferenceStore& prefs = engine().prefs();
  // The settings change only through the store: read them again only when it has changed.
  if (comfortRead_ && *comfortRead_ == prefs.revision()) return;
  comfortRead_ = prefs.revision();
  engine::ViewComfort& comfort = engine().comfort();
  comfort.calmFlashes = prefs.getInt(keys::ReduceFlashingPref) == 1;
  comfort.stillView = prefs.getInt(keys::ReduceMotionPref) == 1;
}

void UIManager::OnPrivacyPolicy() {
  tapSound();
  engine().app().openUrl(settings::kPrivacyPolicyUrl);
}

void UIManager::CloseSetting() {
  show(GamePlayPop, true);
  show(SettingPop, false);
  tapSound();
}

void UIManager::OnStore() {
  tapSound();
  show(CityObj, false);
  show(BasicUiCanvas, false);
  show(StoreObj, true);
  if (!Audiance.empty() && Audiance.front()) {
    if (engine::Transform* crowd = Audiance.front()->transform().parent()) {
      crowd->object().setActive(false);
    }
  }
  // The store always opens on the themes.
  selectThemeTab();
}

void UIManager::selectThemeTab() {
  show(ThemePanel, true);
  show(LighterPanel, false);
  showPicture(ThemeBtn, ThemeBtnOn);
  showPicture(LighterBtn, LighterBtnOff);
}

void UIManager::OnThemePanel() {
  selectThemeTab();
  tapSound();
}

void UIManager::OnLighterPanel() {
  show(ThemePanel, false);
  show(LighterPanel, true);
  showPicture(ThemeBtn, ThemeBtnOff);
  showPicture(LighterBtn, LighterBtnOn);
  tapSound();
}

void UIManager::StoreBack() {
  show(StoreObj, false);
  show(CityObj, true);
  show(BasicUiCanvas, true);
  if (!Audiance.empty() && Audiance.front()) {
    if (engine::Transform* crowd = Audiance.front()->transform().parent()) {
      crowd->object().setActive(true);
    }
  }
  // Spectators that were cheering go back to idling.
  for (const ObjectRef& spectator : Audiance) {
    if (!spectator) continue;
    if (auto* animator = spectator->getComponent<engine::Animator>())
      animator->setController(OnIdle);
  }
  show(Indicator, engine().prefs().getInt(keys::StoreAlertIndicator) != keys::kStoreItemsToUnlock);
  tapSound();
}

}  // namespace game
