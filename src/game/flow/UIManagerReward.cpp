// The level-complete popup of UIManager: the claim and no-thanks buttons, the coin payout and
// the closing that prepares the next level.
#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsCotroller.h"
#include "game/ads/demoads.h"
#include "game/audio/SoundManager.h"
#include "game/economy/CoinMover.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"
#include "game/play/FlameCollide.h"
#include "game/view/RotateManage.h"

namespace game {

namespace {

constexpr int kCoinsPerPayout = 25;
constexpr int kBaseReward = 100;
// Each coin carries a 25th of the reward.
constexpr int kCoinShare = kBaseReward / kCoinsPerPayout;
constexpr glm::vec3 kNoticePosition{0, -245, 0};

engine::Text* earningsLabel(engine::Engine& engine) {
  engine::SceneObject* earnings = engine.find("Earnings");
  if (earnings == nullptr) return nullptr;
  engine::Transform* label = earnings->transform().findChild("Text");
  return label != nullptr ? label->object().getComponent<engine::Text>() : nullptr;
}

void unfreezeView(engine::Engine& engine) {
  if (auto* view = engine.find<RotateManage>()) view->CameraResetOn = false;
}

}  // namespace

void UIManager::OnClaimBtn() {
  if (engine().app().reachability() == engine::Reachability::NotReachable) {
    showNoInternet();
    return;
  }
  if (!CanClaim) return;
  if (sManager) sManager->OnButtonTap();
  CanClaim = false;
  unfreezeView(engine());
  RvCoin = true;
  if (auto* videos = engine().find<demoads>()) videos->ShowAd();
}

void UIManager::showNoInternet() {
  if (NoInternetTextWaiter) return;
  engine::SceneObject& notice = engine().instantiate("NoInternet");
  if (engine::SceneObject* safeArea =
          engine().find("MainParentObj/UICanvas/CompletePopup/SafeArea")) {
    notice.transform().setParent(&safeArea->transform(), false);
  }
  notice.transform().setLocalPosition(kNoticePosition);
  engine().destroy(notice, 1.0);
  NoInternetTextWaiter = true;
  FS_INVOKE(OnTrueInternetWaiter, 1.0);
  if (sManager) sManager->OnNotAvailable();
}

void UIManager::OnTrueInternetWaiter() {
  NoInternetTextWaiter = false;
}

void UIManager::AfterRewardAdForMultiply() {
  RvCoin = false;
  DailyRewardEarningsTxt = earningsLabel(engine());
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

void UIManager::takeBaseReward() {
  if (!CanClaim) return;
  DailyRewardEarningsTxt = earningsLabel(engine());
  InterNothanks = true;
  MultiplyBy = 1;
  startSequence(SpawnCoin());
  CanClaim = false;
  unfreezeView(engine());
  if (sManager) sManager->OnButtonTap();
}

engine::Sequence UIManager::SpawnCoin() {
  for (int i = 0; i < kCoinsPerPayout; ++i) {
    engine::SceneObject& coin = engine().instantiate("Coin");
    if (engine::SceneObject* popup = engine().find("CompletePopup")) {
      coin.transform().setParent(&popup->transform(), false);
    }
    if (engine::SceneObject* earnings = engine().find("Earnings")) {
      if (engine::Transform* start = earnings->transform().findChild("Coin")) {
        coin.transform().setPosition(start->position());
      }
    }
    if (auto* mover = coin.getComponent<CoinMover>()) {
      if (coinText) {
        if (engine::Transform* counter = coinText->transform().parent()) {
          mover->TargetPos = counter->position();
        }
      }
      mover->IncreaseVal = MultiplyBy * kCoinShare;
    }
    if (engine::Text* label = DailyRewardEarningsTxt.get()) {
      // The label holds only the decimal text this popup writes.
      const std::string_view text = label->text();
      int shown = 0;
      std::from_chars(text.data(), text.data() + text.size(), shown);
      label->setText(std::to_string(shown - MultiplyBy * kCoinShare));
    }
    co_await engine::wait(0.05);
    if (i == kCoinsPerPayout - 1) FS_INVOKE(DisavleRewardPop, 1.5);
    if (sManager) sManager->OnMoney();
  }
}

void UIManager::DisavleRewardPop() {
  engine::PreferenceStore& prefs = engine().prefs();
  if (InterNothanks) {
    InterNothanks = false;
    prefs.setInt(keys::InterAds, prefs.getInt(keys::InterAds) + 1);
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
  FS_INVOKE(OnClickBoolWaiter, 1.0);
}

void UIManager::OnClickBoolWaiter() {
  CanClaim = true;
}

void UIManager::StartRewardVideoForStore(engine::SceneObject& obj) {
  if (sManager) sManager->OnButtonTap();
  storeItem = &obj;
  if (auto* videos = engine().find<demoads>()) videos->ShowAd();
}

void UIManager::OnHomeBtn() {
  if (!CanClaim) return;
  NoThanksBtnHome();
  isHomeAds = true;
  FS_INVOKE(OnWaiter, 1.0);
}

void UIManager::OnWaiter() {
  if (GamePlayPop) GamePlayPop->setActive(true);
}

}  // namespace game
