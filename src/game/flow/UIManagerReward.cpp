// The level-complete popup of UIManager: the claim and no-thanks buttons, the coin payout and
// the closing that prepares the next level.
#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/SceneLookup.h"
#include "game/SceneNames.h"
#include "game/ads/AdsCotroller.h"
#include "game/ads/demoads.h"
#include "game/audio/SoundManager.h"
#include "game/economy/Payout.h"
#include "game/economy/StoreItem.h"
#include "game/flow/CountUp.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"
#include "game/play/FlameCollide.h"
#include "game/view/RotateManage.h"

namespace game {

namespace {

using payout::kBaseReward;
using payout::kCoinShare;
using payout::kCoinsPerPayout;
constexpr glm::vec3 kNoticePosition{0, -245, 0};

// Clears the reset flag on RotateManage. Clonner's follower stands still while that flag is set,
// so both ways of taking the reward call this.
void unfreezeView(engine::Engine& engine) {
  if (auto* view = engine.find<RotateManage>()) view->CameraResetOn = false;
}

}  // namespace

// Starts the multiplied payout by way of a video. No coins are launched here: they come from
// AfterRewardAdForMultiply. CanClaim drops before the video is requested, so a second tap cannot
// ask for another.
void UIManager::OnClaimBtn() {
  if (engine().app().reachability() == engine::Reachability::NotReachable) {
    showNotice("NoInternet");
    return;
  }
  if (!CanClaim) return;
  if (sManager) sManager->OnButtonTap();
  CanClaim = false;
  unfreezeView(engine());
  RvCoin = true;
  auto* videos = engine().find<demoads>();
  if (videos != nullptr && !videos->ShowAd()) showNotice(kVideoNotReadyNotice);
}

// Shows one notice at a time. The notice is destroyed after 1.0 second and the waiter flag falls
// after the same delay, so calls made in between return without a notice or a sound.
void UIManager::showNotice(std::string_view templatePath) {
  if (NoInternetTextWaiter) return;
  engine::SceneObject& notice = engine().instantiate(templatePath);
  if (engine::SceneObject* safeArea = scene::required(engine(), names::CompletePopupSafeArea)) {
    notice.transform().setParent(&safeArea->transform(), false);
  }
  // Set after the parenting, so that the offset is measured from the safe area.
  notice.transform().setLocalPosition(kNoticePosition);
  engine().destroy(notice, 1.0);
  NoInternetTextWaiter = true;
  FS_INVOKE(OnTrueInternetWaiter, 1.0);
  if (sManager) sManager->OnNotAvailable();
}

void UIManager::OnTrueInternetWaiter() {
  NoInternetTextWaiter = false;
}

// The label starts at the whole multiplied amount, for example 3 * kBaseReward when MultiplyBy is
// 3, and must be found before SpawnCoin starts, because each coin passes it to countDown.
void UIManager::AfterRewardAdForMultiply() {
  RvCoin = false;
  DailyRewardEarningsTxt = scene::earningsLabel(engine(), names::Earnings);
  if (DailyRewardEarningsTxt)
    DailyRewardEarningsTxt->setText(std::to_string(MultiplyBy * kBaseReward));
  startSequence(SpawnCoin());
}

void UIManager::NoThanksBtn() {
  takeBaseReward();
}

void UIManager::NoThanksBtnHome() {
  takeBaseReward();
}

// The unmultiplied payout. MultiplyBy has to be 1 before the sequence starts, since SpawnCoin
// reads it for every coin and a multiplier left from elsewhere would raise the amount.
void UIManager::takeBaseReward() {
  if (!CanClaim) return;
  DailyRewardEarningsTxt = scene::earningsLabel(engine(), names::Earnings);
  InterNothanks = true;
  MultiplyBy = 1;
  startSequence(SpawnCoin());
  CanClaim = false;
  unfreezeView(engine());
  if (sManager) sManager->OnButtonTap();
}

engine::Sequence UIManager::SpawnCoin() {
  for (int i = 0; i < kCoinsPerPayout; ++i) {
    payout::launchCoin(engine(), names::CompletePopup, names::Earnings, coinText.get(),
                       MultiplyBy * kCoinShare);
    payout::countDown(DailyRewardEarningsTxt.get(), MultiplyBy * kCoinShare);
    co_await engine::wait(payout::kCoinInterval);
    // Scheduled by the last coin alone, after its own wait, so the popup closes 1.5 seconds after
    // the coin run ends.
    if (i == kCoinsPerPayout - 1) FS_INVOKE(DisavleRewardPop, 1.5);
    if (sManager) sManager->OnMoney();
  }
}

void UIManager::DisavleRewardPop() {
  engine::PreferenceStore& prefs = engine().prefs();
  if (InterNothanks) {
    InterNothanks = false;
    CountUp(prefs, keys::InterAds);
    // Every second reward taken without a video is followed by an interstitial.
    if (prefs.getInt(keys::InterAds) % 2 == 0) AdsCotroller::ShowAds();
  }
  if (isHomeAds) {
    isHomeAds = false;
    AdsCotroller::ShowAds();
  }
  loadTheme(prefs.getString(keys::CurrentTheme));
  if (LevelComplatePop) LevelComplatePop->setActive(false);
  if (DistanceBtn) DistanceBtn->setActive(false);
  SetFirstStart();
  if (auto* flame = engine().find<FlameCollide>()) flame->OnEnableLighter();
  // The popup's buttons let the view turn again while the coins fly, and the re-arm above is
  // what stops it: whatever the player turned or zoomed meanwhile is undone here, so the new
  // fuse can be reached. The view stays unfrozen; it moves again from the next ignition on.
  putCameraRigsBack();
  // Claims stay blocked for one more second after the popup has closed, so a late tap cannot start
  // another payout.
  FS_INVOKE(OnClickBoolWaiter, 1.0);
}

void UIManager::OnClickBoolWaiter() {
  CanClaim = true;
}

// The item is remembered before the video is requested, because AfterReawardAd gets no argument
// and finds it through storeItem. The result is false only when a demoads object exists and its
// ShowAd returns false.
bool UIManager::StartRewardVideoForStore(engine::SceneObject& obj) {
  if (sManager) sManager->OnButtonTap();
  storeItem = &obj;
  auto* videos = engine().find<demoads>();
  return videos == nullptr || videos->ShowAd();
}

void UIManager::AfterReawardAd() {
  if (engine::SceneObject* entry = storeItem.get()) {
    if (auto* item = entry->getComponent<StoreItem>()) item->AfterRewardAd();
  }
}

void UIManager::OnHomeBtn() {
  // takeBaseReward checks CanClaim too, but without this check a refused tap would still set
  // isHomeAds and bring up the home panel.
  if (!CanClaim) return;
  NoThanksBtnHome();
  isHomeAds = true;
  FS_INVOKE(OnWaiter, 1.0);
}

void UIManager::OnWaiter() {
  if (GamePlayPop) GamePlayPop->setActive(true);
}

}  // namespace game
