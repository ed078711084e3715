#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ClassWideState.h"
#include "game/economy/CoinLabel.h"

namespace engine {
class SceneObject;
}

namespace game {

class SoundManager;

// The scene's central controller: the cycle of levels (which set-up comes next, loading it under
// "City", completing it), the stored theme and lighter skin at start, the coin labels and the
// back key. It lives for the whole run: the theme scene is reloaded after every level, so it and
// everything it holds survive scene loads.
class UIManager : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using Picture = std::shared_ptr<const engine::Sprite>;

  engine::Ref<engine::Text> HomeCoinText;
  engine::Ref<engine::Text> StoreCoinText;
  ObjectRef Indicator;
  std::vector<std::int32_t> listNumbers;
  std::vector<std::shared_ptr<const engine::Material>> LighterMats;  // entry n: "Lighter<n>"
  ObjectRef DistanceBtn;
  ObjectRef WinEmoji;
  ObjectRef EmojiWinText;
  std::vector<Picture> WinEmojiTextSprites;
  std::vector<Picture> WinEmojiSprites;
  ObjectRef CameraParent1;
  ObjectRef CameraParent2;
  ObjectRef DistanceBtnImage;
  ObjectRef NoThanks;
  Picture ZoomIn;
  Picture ZoomOut;
  ObjectRef HandPopUp;
  ObjectRef SwipePopUp;
  std::shared_ptr<const engine::AnimatorController> OnCheering;
  std::shared_ptr<const engine::AnimatorController> OnIdle;
  std::vector<ObjectRef> Audiance;
  static inline bool ChangeLevel = false;
  FS_CLASS_WIDE(UIManager, ChangeLevel);
  ObjectRef Crackersss;
  ObjectRef GamePlayPop;
  ObjectRef SettingPop;
  ObjectRef VersionTxt;
  ObjectRef LevelComplatePop;
  Picture OnSoundSprite, OffSoundSprite, OnMusicSprite, OffMusicSprite, OnHapticSprite,
      OffHapticSprite;
  engine::Ref<engine::Image> SoundImage, MusicImage, HapticImage;
  Picture OnFlashingSprite, OffFlashingSprite, OnMotionSprite, OffMotionSprite;
  engine::Ref<engine::Image> FlashingImage, MotionImage;
  ObjectRef CityObj;
  ObjectRef StoreObj;
  ObjectRef BasicUiCanvas;
  ObjectRef ThemePanel, LighterPanel;
  Picture ThemeBtnOn, ThemeBtnOff, LighterBtnOn, LighterBtnOff;
  engine::Ref<engine::Image> ThemeBtn, LighterBtn;
  static inline bool CanClaim = true;
  FS_CLASS_WIDE(UIManager, CanClaim);
  std::vector<Picture> allMultipliers;  // named "2" to "5"
  engine::Ref<engine::Text> coinText;
  static inline bool RvCoin = false;
  FS_CLASS_WIDE(UIManager, RvCoin);

  // The play button of the home panel.
  void OnPlayBtn();
  // Completes the level; called once per level by the cracker's sequence.
  void LevelClear();

  // The level-complete popup: the claim button (a video multiplies the reward), no thanks, and
  // the reward routing's call after a finished video.
  void OnClaimBtn();
  void NoThanksBtn();
  void NoThanksBtnHome();
  void AfterRewardAdForMultiply();
  // A store entry asks for a video on its own behalf; the popup holds it while the video plays.
  // False when no video was ready: the request has already ended as a failed video.
  bool StartRewardVideoForStore(engine::SceneObject& obj);
  // The popup's home button: the base reward, an interstitial on close, the home panel 1 s on.
  void OnHomeBtn();
  // The reward routing's call after a finished store video: the remembered entry counts it.
  void AfterReawardAd();

  // The home panel's menus: settings with its toggles and the privacy policy, and the store
  // with its two tabs. Every handler plays the tap sound except the sound toggle when it
  // switches sound off.
  void OnSetting();
  void OnSound();
  void OnMusic();
  void OnHaptic();
  // "Reduce flashing" and "Reduce motion": the picture follows them from the next frame drawn.
  void OnReduceFlashing();
  void OnReduceMotion();
  void OnPrivacyPolicy();
  void CloseSetting();
  void OnStore();
  void OnThemePanel();
  void OnLighterPanel();
  void StoreBack();

  // The skin for the stored "CurrentLighter": entry n of LighterMats for "Lighter<n>". A value
  // that names none of the eight skins gives skin 1, with one warning per bad value.
  std::shared_ptr<const engine::Material> storedLighterSkin();

  // Read by tests and by the reward popup.
  std::int32_t multiplyBy() const { return MultiplyBy; }
  std::int32_t drawnPosition() const { return c; }

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  void SetFirstStart();
  void SetDefaults();
  void OnResetCamera();
  // The rigs at rest: no yaw, no tilt, the near view's scale. Every level starts from here,
  // since the lighter's drag plane meets the fuse only in this pose.
  void putCameraRigsBack();
  void OnNoThanksTrueWaiter();
  engine::Sequence SpawnCoin();
  void DisavleRewardPop();
  void OnClickBoolWaiter();
  void OnTrueInternetWaiter();
  void takeBaseReward();
  // A short notice from the template over the level popup, one at a time.
  void showNotice(std::string_view templatePath);
  void OnWaiter();
  void CheckSetting();
  // Hands the comfort settings of the store to the engine, for the renderer and the view.
  void applyViewComfort();
  std::optional<std::uint64_t> comfortRead_;  // the store's revision the comfort was read at
  void selectThemeTab();
  void tapSound();

  void placeSetUp(int setUpNumber);
  void loadTheme(const std::string& theme);

  std::int32_t savelistCount = 0;
  std::int32_t c = 0;
  engine::Ref<SoundManager> sManager;
  bool isHomeAds = false;
  std::int32_t MultiplyBy = 1;
  bool InterNothanks = false;
  bool NoInternetTextWaiter = false;
  ObjectRef storeItem;
  engine::Ref<engine::Text> DailyRewardEarningsTxt;
  std::string warnedLighter_;
  CoinLabel coinLabel_;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("ChangeLevel", ChangeLevel);
    out.add("CanClaim", CanClaim);
    out.add("RvCoin", RvCoin);
  }
};

}  // namespace game
