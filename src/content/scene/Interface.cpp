#include <string>
#include <string_view>
#include <utility>

#include "content/animation/Animations.h"
#include "content/materials/LighterSkins.h"
#include "content/pictures/PictureNames.h"
#include "content/scene/BackdropDepth.h"
#include "content/scene/Bind.h"
#include "content/scene/GameSceneParts.h"
#include "content/scene/SceneKit.h"
#include "content/scene/UnavailableLook.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/courtyard/Courtyard.h"
#include "game/economy/DailyReward.h"
#include "game/flow/UIManager.h"
#include "game/play/HandHint.h"
#include "game/view/PhotoMode.h"
#include "game/view/RotateManage.h"

namespace content {

namespace {

using engine::SceneObject;
using kit::bind;
using kit::picture;

// The photo mode's canvas is above every other, the adverts' too (they are hidden under it).
constexpr int kPhotoSortOrder = 2000;

engine::Ref<engine::SceneObject> refTo(engine::Image& image) {
  return &image.object();
}
engine::Ref<engine::SceneObject> refTo(engine::Button& button) {
  return &button.object();
}

std::string named(std::string_view name) {
  return std::string(name);
}

// What every panel is built into: the two canvases and the manager that holds the panels.
struct Screens {
  engine::Engine& engine;
  SceneObject& main;
  SceneObject& uiCanvas;
  SceneObject& storeCanvas;
  game::UIManager& ui;
  game::Courtyard& courtyard;
};

// An earnings row of a reward popup: the amount, and the coin each payout coin sets off from.
void earningsRow(engine::Engine& engine, std::string_view name, SceneObject& popup,
                 glm::vec2 position) {
  SceneObject& row = kit::panel(engine, named(name), popup, position, {520, 150});
  kit::text(engine, named(game::names::EarningsText), row, {50, 0}, {320, 120}, "100", 90);
  kit::image(engine, named(game::names::EarningsCoin), row, {-170, 0}, {110, 110},
             picture(pic::kCoin, 110, 110));
}

// A popup's own balance, where its coins land, in the corner the in-game counter takes.
engine::Text& popupCoinCounter(engine::Engine& engine, std::string name, SceneObject& popup) {
  SceneObject& counter = kit::panel(engine, std::move(name), popup, {330, 860}, {340, 110});
  kit::image(engine, "Backing", counter, {0, 0}, {340, 110}, picture(pic::kCoinCounter, 340, 110))
      .setRaycastTarget(false);
  return kit::text(engine, "CoinText", counter, {30, 0}, {260, 90}, "0", 54);
}

game::UIManager& buildManager(engine::Engine& engine, const SquareObjects& square) {
  SceneObject& managerObject = kit::object(engine, "UIManager", square.root);
  auto& ui = managerObject.addComponent<game::UIManager>();
  ui.LighterMats = lighterSkins();
  ui.OnIdle = spectatorIdle();
  ui.OnCheering = spectatorCheering();
  ui.Audiance = square.spectators;
  ui.CameraParent1 = square.cameraRig;
  ui.CameraParent2 = square.secondRig;
  ui.CityObj = engine.find(game::names::City);
  return ui;
}

// The home panel: title, play, free play, settings, store with its alert mark. It comes before
// the in-game layer, whose coin counter it would otherwise shade.
engine::Image& buildHomePanel(const Screens& screens) {
  engine::Engine& engine = screens.engine;
  game::UIManager& ui = screens.ui;
  engine::Image& home = kit::image(engine, "GamePlayPop", screens.uiCanvas, {0, 0}, kFullScreen,
                                   nullptr, {0, 0, 0, 0.25F});
  ui.GamePlayPop = refTo(home);
  kit::image(engine, "Title", home.object(), {0, 560}, {860, 360}, picture(pic::kTitle, 860, 360));
  // Below the cracker of the level to come, which stands in the lower half of the view.
  engine::Button& play = kit::button(engine, "PlayBtn", home.object(), {0, -720}, {460, 170},
                                     picture(pic::kPlay, 460, 170));
  bind(play, ui, &game::UIManager::OnPlayBtn);
  // Under the title, over the houses: the crowd and the waiting cracker stand lower, the corner
  // buttons keep to the corners.
  bind(kit::button(engine, "FreePlayBtn", home.object(), {0, 250}, {480, 150},
                   picture(pic::kFreePlay, 480, 150)),
       screens.courtyard, &game::Courtyard::OnFreePlayBtn);
  bind(kit::button(engine, "SettingBtn", home.object(), {-400, 820}, {140, 140},
                   picture(pic::kSettings, 140, 140)),
       ui, &game::UIManager::OnSetting);
  engine::Button& storeButton = kit::button(engine, "StoreBtn", home.object(), {400, -600},
                                            {170, 170}, picture(pic::kStore, 170, 170));
  bind(storeButton, ui, &game::UIManager::OnStore);
  ui.Indicator = refTo(kit::image(engine, "Indicator", storeButton.object(), {60, 60}, {56, 56},
                                  picture(pic::kAlert, 56, 56)));
  return home;
}

// The in-game layer: coins, the near/far button, the hints.
void buildInGameLayer(const Screens& screens, game::RotateManage* view) {
  engine::Engine& engine = screens.engine;
  game::UIManager& ui = screens.ui;
  SceneObject& basic = kit::panel(engine, "BasicUiCanvas", screens.uiCanvas, {0, 0}, kFullScreen);
  ui.BasicUiCanvas = &basic;
  // The balance, on the home panel and during play alike.
  engine::Image& counter = kit::image(engine, "CoinCounter", basic, {330, 860}, {340, 110},
                                      picture(pic::kCoinCounter, 340, 110));
  ui.HomeCoinText =
      &kit::text(engine, "HomeCoinText", counter.object(), {30, 0}, {260, 90}, "0", 54);
  engine::Button& distance = kit::button(engine, "DistanceBtn", basic, {430, 640}, {150, 150},
                                         picture(pic::kRoundButton, 150, 150));
  if (view != nullptr) bind(distance, *view, &game::RotateManage::CheckDistance);
  ui.DistanceBtn = refTo(distance);
  distance.object().setActive(false);
  ui.ZoomIn = picture(pic::kZoomIn, 96, 96);
  ui.ZoomOut = picture(pic::kZoomOut, 96, 96);
  engine::Image& distanceIcon =
      kit::image(engine, "DistanceBtnImage", distance.object(), {0, 0}, {96, 96}, ui.ZoomOut);
  distanceIcon.setRaycastTarget(false);
  ui.DistanceBtnImage = refTo(distanceIcon);
  engine::Image& hand = kit::image(engine, "HandPopUp", basic, {160, -260}, {220, 220},
                                   picture(pic::kHand, 220, 220));
  hand.setRaycastTarget(false);
  hand.object().addComponent<game::HandHint>();
  hand.object().setActive(false);
  ui.HandPopUp = refTo(hand);
  // Low on the screen, above the banner, where it does not hide the show.
  engine::Image& swipe = kit::image(engine, "SwipePopUp", basic, {0, -690}, {520, 220},
                                    picture(pic::kSwipe, 520, 220));
  swipe.setRaycastTarget(false);
  swipe.object().setActive(false);
  ui.SwipePopUp = refTo(swipe);
}

// The toggles of the settings, each with its name beneath: sound, music and haptics in a row,
// and under them the two that spare the eyes, whose names need the wider place.
void buildSettingToggles(engine::Engine& engine, game::UIManager& ui, SceneObject& settings) {
  ui.OnSoundSprite = picture(pic::kSoundOn, 160, 160);
  ui.OffSoundSprite = picture(pic::kSoundOff, 160, 160);
  ui.OnMusicSprite = picture(pic::kMusicOn, 160, 160);
  ui.OffMusicSprite = picture(pic::kMusicOff, 160, 160);
  ui.OnHapticSprite = picture(pic::kHapticsOn, 160, 160);
  ui.OffHapticSprite = picture(pic::kHapticsOff, 160, 160);
  ui.OnFlashingSprite = picture(pic::kFlashingOn, 160, 160);
  ui.OffFlashingSprite = picture(pic::kFlashingOff, 160, 160);
  ui.OnMotionSprite = picture(pic::kMotionOn, 160, 160);
  ui.OffMotionSprite = picture(pic::kMotionOff, 160, 160);
  const struct {
    const char* name;
    const char* label;
    glm::vec2 at;
    game::UIManager::Picture picture;
    engine::Ref<engine::Image>& image;
    void (game::UIManager::*handler)();
  } toggles[] = {
      {"SoundBtn",
       "Sound",
       {-260, 250},
       ui.OnSoundSprite,
       ui.SoundImage,
       &game::UIManager::OnSound},
      {"MusicBtn", "Music", {0, 250}, ui.OnMusicSprite, ui.MusicImage, &game::UIManager::OnMusic},
      {"HapticBtn",
       "Haptics",
       {260, 250},
       ui.OnHapticSprite,
       ui.HapticImage,
       &game::UIManager::OnHaptic},
      {"FlashingBtn",
       "Reduce flashing",
       {-190, -30},
       ui.OnFlashingSprite,
       ui.FlashingImage,
       &game::UIManager::OnReduceFlashing},
      {"MotionBtn",
       "Reduce motion",
       {190, -30},
       ui.OnMotionSprite,
       ui.MotionImage,
       &game::UIManager::OnReduceMotion},
  };
  for (const auto& toggle : toggles) {
    engine::Button& button =
        kit::button(engine, toggle.name, settings, toggle.at, {160, 160}, toggle.picture);
    bind(button, ui, toggle.handler);
    toggle.image = button.object().getComponent<engine::Image>();
    kit::text(engine, std::string(toggle.name) + "Label", settings, toggle.at - glm::vec2(0, 120),
              {360, 60}, toggle.label, 44);
  }
}

// Settings: the toggles with their names, the privacy policy, the version line.
void buildSettings(const Screens& screens) {
  engine::Engine& engine = screens.engine;
  game::UIManager& ui = screens.ui;
  engine::Image& settings = kit::image(engine, "SettingPop", screens.uiCanvas, {0, 0}, {900, 1100},
                                       picture(pic::kSettingsPanel, 900, 1100));
  settings.object().setActive(false);
  ui.SettingPop = refTo(settings);
  buildSettingToggles(engine, ui, settings.object());
  bind(kit::button(engine, "PrivacyBtn", settings.object(), {0, -310}, {560, 130},
                   picture(pic::kPrivacyPolicy, 560, 130)),
       ui, &game::UIManager::OnPrivacyPolicy);
  bind(kit::button(engine, "CloseBtn", settings.object(), {380, 480}, {110, 110},
                   picture(pic::kClose, 110, 110)),
       ui, &game::UIManager::CloseSetting);
  ui.VersionTxt =
      &kit::text(engine, "VersionTxt", settings.object(), {0, -450}, {700, 70}, "", 40).object();
}

// The level-complete popup over the home panel, which it shades, its parts found by name by the
// reward steps.
void buildCompletePopup(const Screens& screens, engine::Image& home) {
  engine::Engine& engine = screens.engine;
  game::UIManager& ui = screens.ui;
  engine::Image& complete = kit::image(engine, named(game::names::CompletePopup), screens.uiCanvas,
                                       {0, 0}, kFullScreen, nullptr, kDim);
  complete.object().setActive(false);
  ui.LevelComplatePop = refTo(complete);
  auto& completeShade = complete.object().addComponent<BackdropDepth>();
  completeShade.beneath = refTo(home);
  completeShade.alone = kDim.a;
  SceneObject& popup = complete.object();
  kit::panel(engine, named(game::names::SafeArea), popup, {0, 0}, {1080, 1700});
  ui.WinEmojiSprites = {picture(pic::kGrinning, 300, 300), picture(pic::kStarEyes, 300, 300),
                        picture(pic::kParty, 300, 300), picture(pic::kLaughing, 300, 300)};
  ui.WinEmojiTextSprites = {picture(pic::kAwesome, 640, 160), picture(pic::kBoom, 520, 160),
                            picture(pic::kSuper, 560, 160), picture(pic::kWow, 480, 160)};
  ui.WinEmoji =
      refTo(kit::image(engine, "WinEmoji", popup, {0, 430}, {300, 300}, ui.WinEmojiSprites[0]));
  ui.EmojiWinText = refTo(
      kit::image(engine, "EmojiWinText", popup, {0, 200}, {640, 160}, ui.WinEmojiTextSprites[0]));
  earningsRow(engine, game::names::Earnings, popup, {0, -20});
  for (int n = pic::kFirstMultiplier; n <= pic::kLastMultiplier; ++n)
    ui.allMultipliers.push_back(picture(pic::multiplier(n), 220, 120));
  kit::image(engine, named(game::names::multiplier), popup, {0, -200}, {220, 120},
             ui.allMultipliers[0]);
  bind(
      kit::button(engine, "ClaimBtn", popup, {0, -400}, {520, 170}, picture(pic::kClaim, 520, 170)),
      ui, &game::UIManager::OnClaimBtn);
  engine::Button& noThanks = kit::button(engine, "NoThanks", popup, {0, -600}, {380, 110},
                                         picture(pic::kNoThanks, 380, 110));
  bind(noThanks, ui, &game::UIManager::NoThanksBtn);
  // Shown 1.1 s after the popup opens.
  noThanks.object().setActive(false);
  ui.NoThanks = refTo(noThanks);
  bind(
      kit::button(engine, "HomeBtn", popup, {-420, 820}, {140, 140}, picture(pic::kHome, 140, 140)),
      ui, &game::UIManager::OnHomeBtn);
  ui.coinText = &popupCoinCounter(engine, "PopupCoinCounter", popup);
}

// The daily reward's button on the home panel, with the countdown and the alert mark.
engine::Button& buildDailyButton(engine::Engine& engine, game::DailyReward& daily,
                                 engine::Image& home) {
  engine::Button& dailyButton = kit::button(engine, "DailyRewardBtn", home.object(), {-400, -600},
                                            {170, 170}, picture(pic::kDailyReward, 170, 170));
  daily.timeText = &kit::text(engine, "TimeText", home.object(), {-400, -720}, {260, 60}, "", 40);
  engine::Image& dailyAlert = kit::image(engine, "Alert", dailyButton.object(), {60, 60}, {56, 56},
                                         picture(pic::kAlert, 56, 56));
  daily.AlertObj = refTo(dailyAlert);
  // While the gift is not due the button is drawn faded: the controller shows the alert mark
  // exactly while it is due. The countdown is not the button's child, so it stays clear.
  dailyButton.object().addComponent<UnavailableLook>(
      [alert = engine::Ref<engine::SceneObject>(refTo(dailyAlert))] {
        return alert && !alert->activeSelf();
      });
  return dailyButton;
}

// The daily reward's popup, whose parts the controller finds by name.
void buildDailyPopup(const Screens& screens, game::DailyReward& daily) {
  engine::Engine& engine = screens.engine;
  engine::Image& reward = kit::image(engine, named(game::names::RewardPop), screens.uiCanvas,
                                     {0, 0}, kFullScreen, nullptr, kDim);
  reward.object().setActive(false);
  daily.RewardPop = refTo(reward);
  SceneObject& popup = reward.object();
  kit::image(engine, "Panel", popup, {0, 80}, {900, 1100}, picture(pic::kDailyPopup, 900, 1100))
      .setRaycastTarget(false);
  kit::panel(engine, named(game::names::SafeArea), popup, {0, 0}, {1080, 1700});
  earningsRow(engine, game::names::DailyRewardEarnings, popup, {0, 120});
  daily.allMultipliers = screens.ui.allMultipliers;
  kit::image(engine, named(game::names::multiplierSprite), popup, {0, -50}, {220, 120},
             screens.ui.allMultipliers[0]);
  bind(
      kit::button(engine, "ClaimBtn", popup, {0, -220}, {520, 170}, picture(pic::kClaim, 520, 170)),
      daily, &game::DailyReward::MultipliedClaim);
  // Inside the panel, clear of the home panel's play button below it.
  bind(kit::button(engine, "NoThanks", popup, {0, -370}, {380, 110},
                   picture(pic::kNoThanks, 380, 110)),
       daily, &game::DailyReward::NoThanksReward);
  daily.coinText = &popupCoinCounter(engine, "RewardCoinCounter", popup);
}

// The daily reward: its controller, its button and its popup.
void buildDailyReward(const Screens& screens, engine::Image& home) {
  SceneObject& dailyObject = kit::object(screens.engine, "DailyReward", &screens.main);
  auto& daily = dailyObject.addComponent<game::DailyReward>();
  // A gift a day; a new player's first one comes a day after the first start.
  daily.rewardIntervalHours = 24;
  daily.rewardIntervalMinutes = 0;
  daily.rewardIntervalSeconds = 0;
  engine::Button& dailyButton = buildDailyButton(screens.engine, daily, home);
  buildDailyPopup(screens, daily);
  bind(dailyButton, daily, &game::DailyReward::ClaimReward);
}

// The store's two tabs and its way back.
void buildStoreTabs(engine::Engine& engine, game::UIManager& ui, SceneObject& store) {
  ui.ThemeBtnOn = picture(pic::kThemesOn, 400, 130);
  ui.ThemeBtnOff = picture(pic::kThemesOff, 400, 130);
  ui.LighterBtnOn = picture(pic::kLightersOn, 400, 130);
  ui.LighterBtnOff = picture(pic::kLightersOff, 400, 130);
  engine::Button& themeTab =
      kit::button(engine, "ThemeBtn", store, {-220, 650}, {400, 130}, ui.ThemeBtnOn);
  bind(themeTab, ui, &game::UIManager::OnThemePanel);
  ui.ThemeBtn = themeTab.object().getComponent<engine::Image>();
  engine::Button& lighterTab =
      kit::button(engine, "LighterBtn", store, {220, 650}, {400, 130}, ui.LighterBtnOff);
  bind(lighterTab, ui, &game::UIManager::OnLighterPanel);
  ui.LighterBtn = lighterTab.object().getComponent<engine::Image>();
  bind(kit::button(engine, "StoreBackBtn", store, {-420, 820}, {140, 140},
                   picture(pic::kBack, 140, 140)),
       ui, &game::UIManager::StoreBack);
}

// The store screen with its two tabs and panels (their entries come with the store).
void buildStoreScreen(const Screens& screens) {
  engine::Engine& engine = screens.engine;
  game::UIManager& ui = screens.ui;
  engine::Image& store =
      kit::image(engine, named(game::names::StorePop), screens.storeCanvas, {0, 0}, kFullScreen,
                 picture(pic::kStoreBackground, 1080, 1920));
  store.object().setActive(false);
  ui.StoreObj = refTo(store);
  buildStoreTabs(engine, ui, store.object());
  engine::SceneObject& themePanel =
      kit::panel(engine, named(game::names::ThemePanel), store.object(), {0, -100}, {1000, 1300});
  ui.ThemePanel = &themePanel;
  engine::SceneObject& lighterPanel =
      kit::panel(engine, named(game::names::LighterPanel), store.object(), {0, -100}, {1000, 1300});
  ui.LighterPanel = &lighterPanel;
  buildStorePanels(engine, themePanel, lighterPanel);
  // The entries set themselves up the first time their panel is opened.
  lighterPanel.setActive(false);
  engine::Image& storeCoins = kit::image(engine, "StoreCoinCounter", store.object(), {330, 860},
                                         {340, 110}, picture(pic::kCoinCounter, 340, 110));
  storeCoins.setRaycastTarget(false);
  ui.StoreCoinText =
      &kit::text(engine, "StoreCoinText", storeCoins.object(), {30, 0}, {260, 90}, "0", 54);
}

// The photo mode: its camera button on the in-game layer, beneath the near/far button; its own
// canvas with the shutter low in the middle, the slow-motion switch beside it and the close
// button where the popups keep theirs; and the camera it takes pictures with, whose place it
// takes from the view's each time it opens.
void buildPhotoMode(const Screens& screens, const SquareObjects& square,
                    engine::SceneObject& inGame) {
  engine::Engine& engine = screens.engine;
  SceneObject& photoObject = kit::object(engine, "PhotoMode", &screens.main);
  auto& photo = photoObject.addComponent<game::PhotoMode>();

  engine::Button& open = kit::button(engine, "PhotoBtn", inGame, {430, 470}, {150, 150},
                                     picture(pic::kPhoto, 150, 150));
  bind(open, photo, &game::PhotoMode::OnPhotoBtn);
  open.object().setActive(false);
  photo.PhotoBtn = refTo(open);

  SceneObject& canvasObject = kit::object(engine, "PhotoCanvas", &photoObject);
  auto& canvas = canvasObject.addComponent<engine::Canvas>();
  canvas.setSortOrder(kPhotoSortOrder);
  photo.PhotoCanvas = &canvas;
  photo.PressCatcher =
      &kit::image(engine, "PressCatcher", canvasObject, {0, 0}, kFullScreen, nullptr, {0, 0, 0, 0});
  SceneObject& controls = kit::panel(engine, "Controls", canvasObject, {0, 0}, kFullScreen);
  photo.Controls = &controls;
  bind(kit::button(engine, "ShutterBtn", controls, {0, -700}, {200, 200},
                   picture(pic::kShutter, 200, 200)),
       photo, &game::PhotoMode::OnShutter);
  photo.SlowMotionOn = picture(pic::kSlowMotionOn, 150, 150);
  photo.SlowMotionOff = picture(pic::kSlowMotionOff, 150, 150);
  engine::Button& slow =
      kit::button(engine, "SlowMotionBtn", controls, {-300, -700}, {150, 150}, photo.SlowMotionOff);
  bind(slow, photo, &game::PhotoMode::OnSlowMotion);
  photo.SlowMotionImage = slow.object().getComponent<engine::Image>();
  bind(kit::button(engine, "ClosePhotoBtn", controls, {420, 820}, {110, 110},
                   picture(pic::kClose, 110, 110)),
       photo, &game::PhotoMode::OnClosePhoto);
  canvasObject.setActive(false);

  SceneObject& rig = kit::object(engine, "PhotoRig", square.root);
  SceneObject& eye = kit::object(engine, "PhotoCamera", &rig);
  // Tagged as the main camera is: while the photo mode has switched that one off, this one is
  // the view that is drawn, heard from and picked through.
  eye.setTag("MainCamera");
  photo.PhotoCam = &eye.addComponent<engine::Camera>();
  eye.addComponent<engine::OutlineEffect>();
  photo.PhotoRig = &rig;
  rig.setActive(false);
}

}  // namespace

void buildInterface(engine::Engine& engine, const SquareObjects& square) {
  SceneObject& main = kit::object(engine, named(game::names::MainParentObj), square.root);
  SceneObject& uiCanvas = kit::object(engine, named(game::names::UICanvas), &main);
  uiCanvas.addComponent<engine::Canvas>().setSortOrder(1);
  SceneObject& storeCanvas = kit::object(engine, named(game::names::StoreCanvas), &main);
  storeCanvas.addComponent<engine::Canvas>().setSortOrder(2);

  const Screens screens{engine,
                        main,
                        uiCanvas,
                        storeCanvas,
                        buildManager(engine, square),
                        addCourtyard(engine, main)};
  engine::Image& home = buildHomePanel(screens);
  buildInGameLayer(screens, square.view);
  buildSettings(screens);
  buildCompletePopup(screens, home);
  buildDailyReward(screens, home);
  buildStoreScreen(screens);
  if (screens.ui.BasicUiCanvas) buildPhotoMode(screens, square, *screens.ui.BasicUiCanvas);
  buildCourtyard(engine, screens.courtyard, square);
}

}  // namespace content
