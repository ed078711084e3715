#include <string>

#include "content/animation/Animations.h"
#include "content/materials/LighterSkins.h"
#include "content/scene/BackdropDepth.h"
#include "content/scene/GameSceneParts.h"
#include "content/scene/SceneKit.h"
#include "content/scene/UnavailableLook.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/DailyReward.h"
#include "game/flow/UIManager.h"
#include "game/play/HandHint.h"
#include "game/view/RotateManage.h"

namespace content {

namespace {

using engine::SceneObject;
using kit::picture;

constexpr glm::vec2 kFullScreen{1080, 1920};
constexpr glm::vec4 kDim{0, 0, 0, 0.55F};

engine::Ref<engine::SceneObject> refTo(engine::Image& image) {
  return &image.object();
}
engine::Ref<engine::SceneObject> refTo(engine::Button& button) {
  return &button.object();
}

// Binds a button to a handler of a controller; a click after the controller is gone does
// nothing.
template <class Controller>
void bind(engine::Button& button, Controller& controller, void (Controller::*handler)()) {
  button.onClick().addListener([target = engine::Ref<Controller>(controller), handler] {
    if (Controller* live = target.get()) (live->*handler)();
  });
}

}  // namespace

void buildInterface(engine::Engine& engine, const SquareObjects& square) {
  SceneObject& main = kit::object(engine, "MainParentObj", square.root);
  SceneObject& uiCanvas = kit::object(engine, "UICanvas", &main);
  uiCanvas.addComponent<engine::Canvas>().setSortOrder(1);
  SceneObject& storeCanvas = kit::object(engine, "StoreCanvas", &main);
  storeCanvas.addComponent<engine::Canvas>().setSortOrder(2);

  SceneObject& managerObject = kit::object(engine, "UIManager", square.root);
  auto& ui = managerObject.addComponent<game::UIManager>();
  ui.LighterMats = lighterSkins();
  ui.OnIdle = spectatorIdle();
  ui.OnCheering = spectatorCheering();
  ui.Audiance = square.spectators;
  ui.CameraParent1 = square.cameraRig;
  ui.CameraParent2 = square.secondRig;
  ui.CityObj = engine.find("City");

  // The home panel: title, play, settings, store with its alert mark. It comes before the
  // in-game layer, whose coin counter it would otherwise shade.
  engine::Image& home =
      kit::image(engine, "GamePlayPop", uiCanvas, {0, 0}, kFullScreen, nullptr, {0, 0, 0, 0.25F});
  ui.GamePlayPop = refTo(home);
  kit::image(engine, "Title", home.object(), {0, 560}, {860, 360}, picture("title", 860, 360));
  // Below the cracker of the level to come, which stands in the lower half of the view.
  engine::Button& play = kit::button(engine, "PlayBtn", home.object(), {0, -720}, {460, 170},
                                     picture("play", 460, 170));
  bind(play, ui, &game::UIManager::OnPlayBtn);
  bind(kit::button(engine, "SettingBtn", home.object(), {-400, 820}, {140, 140},
                   picture("settings", 140, 140)),
       ui, &game::UIManager::OnSetting);
  engine::Button& storeButton = kit::button(engine, "StoreBtn", home.object(), {400, -600},
                                            {170, 170}, picture("store", 170, 170));
  bind(storeButton, ui, &game::UIManager::OnStore);
  ui.Indicator = refTo(kit::image(engine, "Indicator", storeButton.object(), {60, 60}, {56, 56},
                                  picture("alert", 56, 56)));

  // The in-game layer: coins, the near/far button, the hints.
  SceneObject& basic = kit::panel(engine, "BasicUiCanvas", uiCanvas, {0, 0}, kFullScreen);
  ui.BasicUiCanvas = &basic;
  // The balance, on the home panel and during play alike.
  engine::Image& counter = kit::image(engine, "CoinCounter", basic, {330, 860}, {340, 110},
                                      picture("coin counter", 340, 110));
  ui.HomeCoinText =
      &kit::text(engine, "HomeCoinText", counter.object(), {30, 0}, {260, 90}, "0", 54);
  engine::Button& distance = kit::button(engine, "DistanceBtn", basic, {430, 640}, {150, 150},
                                         picture("round button", 150, 150));
  if (square.view != nullptr) bind(distance, *square.view, &game::RotateManage::CheckDistance);
  ui.DistanceBtn = refTo(distance);
  distance.object().setActive(false);
  ui.ZoomIn = picture("zoom in", 96, 96);
  ui.ZoomOut = picture("zoom out", 96, 96);
  engine::Image& distanceIcon =
      kit::image(engine, "DistanceBtnImage", distance.object(), {0, 0}, {96, 96}, ui.ZoomOut);
  distanceIcon.setRaycastTarget(false);
  ui.DistanceBtnImage = refTo(distanceIcon);
  engine::Image& hand =
      kit::image(engine, "HandPopUp", basic, {160, -260}, {220, 220}, picture("hand", 220, 220));
  hand.setRaycastTarget(false);
  hand.object().addComponent<game::HandHint>();
  hand.object().setActive(false);
  ui.HandPopUp = refTo(hand);
  // Low on the screen, above the banner, where it does not hide the show.
  engine::Image& swipe =
      kit::image(engine, "SwipePopUp", basic, {0, -690}, {520, 220}, picture("swipe", 520, 220));
  swipe.setRaycastTarget(false);
  swipe.object().setActive(false);
  ui.SwipePopUp = refTo(swipe);

  // Settings: the three toggles with their names, the privacy policy, the version line.
  engine::Image& settings = kit::image(engine, "SettingPop", uiCanvas, {0, 0}, {900, 1100},
                                       picture("settings panel", 900, 1100));
  settings.object().setActive(false);
  ui.SettingPop = refTo(settings);
  ui.OnSoundSprite = picture("sound on", 160, 160);
  ui.OffSoundSprite = picture("sound off", 160, 160);
  ui.OnMusicSprite = picture("music on", 160, 160);
  ui.OffMusicSprite = picture("music off", 160, 160);
  ui.OnHapticSprite = picture("haptics on", 160, 160);
  ui.OffHapticSprite = picture("haptics off", 160, 160);
  const struct {
    const char* name;
    const char* label;
    float x;
    game::UIManager::Picture picture;
    engine::Ref<engine::Image>& image;
    void (game::UIManager::*handler)();
  } toggles[] = {
      {"SoundBtn", "Sound", -260, ui.OnSoundSprite, ui.SoundImage, &game::UIManager::OnSound},
      {"MusicBtn", "Music", 0, ui.OnMusicSprite, ui.MusicImage, &game::UIManager::OnMusic},
      {"HapticBtn", "Haptics", 260, ui.OnHapticSprite, ui.HapticImage, &game::UIManager::OnHaptic},
  };
  for (const auto& toggle : toggles) {
    engine::Button& button = kit::button(engine, toggle.name, settings.object(), {toggle.x, 180},
                                         {160, 160}, toggle.picture);
    bind(button, ui, toggle.handler);
    toggle.image = button.object().getComponent<engine::Image>();
    kit::text(engine, std::string(toggle.name) + "Label", settings.object(), {toggle.x, 60},
              {240, 60}, toggle.label, 44);
  }
  bind(kit::button(engine, "PrivacyBtn", settings.object(), {0, -200}, {560, 130},
                   picture("privacy policy", 560, 130)),
       ui, &game::UIManager::OnPrivacyPolicy);
  bind(kit::button(engine, "CloseBtn", settings.object(), {380, 480}, {110, 110},
                   picture("close", 110, 110)),
       ui, &game::UIManager::CloseSetting);
  ui.VersionTxt =
      &kit::text(engine, "VersionTxt", settings.object(), {0, -440}, {700, 70}, "", 40).object();

  // The level-complete popup, found by name by the reward steps.
  engine::Image& complete =
      kit::image(engine, "CompletePopup", uiCanvas, {0, 0}, kFullScreen, nullptr, kDim);
  complete.object().setActive(false);
  ui.LevelComplatePop = refTo(complete);
  auto& completeShade = complete.object().addComponent<BackdropDepth>();
  completeShade.beneath = refTo(home);
  completeShade.alone = kDim.a;
  kit::panel(engine, "SafeArea", complete.object(), {0, 0}, {1080, 1700});
  ui.WinEmojiSprites = {picture("grinning", 300, 300), picture("star eyes", 300, 300),
                        picture("party", 300, 300), picture("laughing", 300, 300)};
  ui.WinEmojiTextSprites = {picture("AWESOME!", 640, 160), picture("BOOM!", 520, 160),
                            picture("SUPER!", 560, 160), picture("WOW!", 480, 160)};
  ui.WinEmoji = refTo(kit::image(engine, "WinEmoji", complete.object(), {0, 430}, {300, 300},
                                 ui.WinEmojiSprites[0]));
  ui.EmojiWinText = refTo(kit::image(engine, "EmojiWinText", complete.object(), {0, 200},
                                     {640, 160}, ui.WinEmojiTextSprites[0]));
  SceneObject& earnings = kit::panel(engine, "Earnings", complete.object(), {0, -20}, {520, 150});
  kit::text(engine, "Text", earnings, {50, 0}, {320, 120}, "100", 90);
  kit::image(engine, "Coin", earnings, {-170, 0}, {110, 110}, picture("coin", 110, 110));
  for (const char* name : {"2", "3", "4", "5"}) {
    ui.allMultipliers.push_back(picture(name, 220, 120));
  }
  kit::image(engine, "multiplier", complete.object(), {0, -200}, {220, 120}, ui.allMultipliers[0]);
  bind(kit::button(engine, "ClaimBtn", complete.object(), {0, -400}, {520, 170},
                   picture("claim", 520, 170)),
       ui, &game::UIManager::OnClaimBtn);
  engine::Button& noThanks = kit::button(engine, "NoThanks", complete.object(), {0, -600},
                                         {380, 110}, picture("no thanks", 380, 110));
  bind(noThanks, ui, &game::UIManager::NoThanksBtn);
  // Shown 1.1 s after the popup opens.
  noThanks.object().setActive(false);
  ui.NoThanks = refTo(noThanks);
  bind(kit::button(engine, "HomeBtn", complete.object(), {-420, 820}, {140, 140},
                   picture("home", 140, 140)),
       ui, &game::UIManager::OnHomeBtn);
  SceneObject& popupCoins =
      kit::panel(engine, "PopupCoinCounter", complete.object(), {330, 860}, {340, 110});
  kit::image(engine, "Backing", popupCoins, {0, 0}, {340, 110}, picture("coin counter", 340, 110))
      .setRaycastTarget(false);
  ui.coinText = &kit::text(engine, "CoinText", popupCoins, {30, 0}, {260, 90}, "0", 54);

  // The daily reward: its button on the home panel with the countdown and the alert mark, and
  // its popup, whose parts the controller finds by name.
  SceneObject& dailyObject = kit::object(engine, "DailyReward", &main);
  auto& daily = dailyObject.addComponent<game::DailyReward>();
  // A gift a day; a new player's first one comes a day after the first start.
  daily.rewardIntervalHours = 24;
  daily.rewardIntervalMinutes = 0;
  daily.rewardIntervalSeconds = 0;
  engine::Button& dailyButton = kit::button(engine, "DailyRewardBtn", home.object(), {-400, -600},
                                            {170, 170}, picture("daily reward", 170, 170));
  daily.timeText = &kit::text(engine, "TimeText", home.object(), {-400, -720}, {260, 60}, "", 40);
  engine::Image& dailyAlert = kit::image(engine, "Alert", dailyButton.object(), {60, 60}, {56, 56},
                                         picture("alert", 56, 56));
  daily.AlertObj = refTo(dailyAlert);
  // While the gift is not due the button is drawn faded: the controller shows the alert mark
  // exactly while it is due. The countdown is not the button's child, so it stays clear.
  dailyButton.object().addComponent<UnavailableLook>(
      [alert = engine::Ref<engine::SceneObject>(refTo(dailyAlert))] {
        return alert && !alert->activeSelf();
      });
  engine::Image& reward =
      kit::image(engine, "RewardPop", uiCanvas, {0, 0}, kFullScreen, nullptr, kDim);
  reward.object().setActive(false);
  daily.RewardPop = refTo(reward);
  kit::image(engine, "Panel", reward.object(), {0, 80}, {900, 1100},
             picture("daily popup", 900, 1100))
      .setRaycastTarget(false);
  kit::panel(engine, "SafeArea", reward.object(), {0, 0}, {1080, 1700});
  SceneObject& dailyEarnings =
      kit::panel(engine, "DailyRewardEarnings", reward.object(), {0, 120}, {520, 150});
  kit::text(engine, "Text", dailyEarnings, {50, 0}, {320, 120}, "100", 90);
  kit::image(engine, "Coin", dailyEarnings, {-170, 0}, {110, 110}, picture("coin", 110, 110));
  daily.allMultipliers = ui.allMultipliers;
  kit::image(engine, "multiplierSprite", reward.object(), {0, -50}, {220, 120},
             ui.allMultipliers[0]);
  bind(kit::button(engine, "ClaimBtn", reward.object(), {0, -220}, {520, 170},
                   picture("claim", 520, 170)),
       daily, &game::DailyReward::MultipliedClaim);
  // Inside the panel, clear of the home panel's play button below it.
  bind(kit::button(engine, "NoThanks", reward.object(), {0, -370}, {380, 110},
                   picture("no thanks", 380, 110)),
       daily, &game::DailyReward::NoThanksReward);
  SceneObject& rewardCoins =
      kit::panel(engine, "RewardCoinCounter", reward.object(), {330, 860}, {340, 110});
  kit::image(engine, "Backing", rewardCoins, {0, 0}, {340, 110}, picture("coin counter", 340, 110))
      .setRaycastTarget(false);
  daily.coinText = &kit::text(engine, "CoinText", rewardCoins, {30, 0}, {260, 90}, "0", 54);
  bind(dailyButton, daily, &game::DailyReward::ClaimReward);

  // The store screen with its two tabs and panels (their entries come with the store).
  engine::Image& store = kit::image(engine, "StorePop", storeCanvas, {0, 0}, kFullScreen,
                                    picture("store background", 1080, 1920));
  store.object().setActive(false);
  ui.StoreObj = refTo(store);
  ui.ThemeBtnOn = picture("themes on", 400, 130);
  ui.ThemeBtnOff = picture("themes off", 400, 130);
  ui.LighterBtnOn = picture("lighters on", 400, 130);
  ui.LighterBtnOff = picture("lighters off", 400, 130);
  engine::Button& themeTab =
      kit::button(engine, "ThemeBtn", store.object(), {-220, 650}, {400, 130}, ui.ThemeBtnOn);
  bind(themeTab, ui, &game::UIManager::OnThemePanel);
  ui.ThemeBtn = themeTab.object().getComponent<engine::Image>();
  engine::Button& lighterTab =
      kit::button(engine, "LighterBtn", store.object(), {220, 650}, {400, 130}, ui.LighterBtnOff);
  bind(lighterTab, ui, &game::UIManager::OnLighterPanel);
  ui.LighterBtn = lighterTab.object().getComponent<engine::Image>();
  bind(kit::button(engine, "StoreBackBtn", store.object(), {-420, 820}, {140, 140},
                   picture("back", 140, 140)),
       ui, &game::UIManager::StoreBack);
  engine::SceneObject& themePanel =
      kit::panel(engine, "ThemePanel", store.object(), {0, -100}, {1000, 1300});
  ui.ThemePanel = &themePanel;
  engine::SceneObject& lighterPanel =
      kit::panel(engine, "LighterPanel", store.object(), {0, -100}, {1000, 1300});
  ui.LighterPanel = &lighterPanel;
  buildStorePanels(engine, themePanel, lighterPanel);
  // The entries set themselves up the first time their panel is opened.
  lighterPanel.setActive(false);
  engine::Image& storeCoins = kit::image(engine, "StoreCoinCounter", store.object(), {330, 860},
                                         {340, 110}, picture("coin counter", 340, 110));
  storeCoins.setRaycastTarget(false);
  ui.StoreCoinText =
      &kit::text(engine, "StoreCoinText", storeCoins.object(), {30, 0}, {260, 90}, "0", 54);
}

}  // namespace content
