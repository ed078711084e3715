#include "game/play/AudianceController.h"

#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
constexpr std::array<std::string_view, 8> kTriggerNames{"", "1", "2", "3", "4", "5", "6", "7"};
constexpr int kFirstTrigger = 1;
constexpr int kLastTrigger = 7;

void fillHoldTimes(std::vector<float>& idle, std::vector<float>& cheering) {
  idle.assign(AudianceController::kIdleHold.begin(), AudianceController::kIdleHold.end());
  cheering.assign(AudianceController::kCheeringHold.begin(),
                  AudianceController::kCheeringHold.end());
}
}  // namespace

void AudianceController::start() {
  fillHoldTimes(wtr, Vwtr);
  anm = object().getComponent<engine::Animator>();
  CountClipLength();
}

void AudianceController::CountClipLength() {
  // A call from outside before the first frame finds the hold times not yet filled in.
  if (wtr.empty() || Vwtr.empty()) fillHoldTimes(wtr, Vwtr);
  const int a = engine().random().range(kFirstTrigger, kLastTrigger + 1);
  ChangeClip(a);
  // The hold comes from the set in use now; a swap of the set shows at the next pick.
  const float hold =
      IsForCheering ? Vwtr[static_cast<std::size_t>(a)] : wtr[static_cast<std::size_t>(a)];
  FS_INVOKE(CountClipLength, hold);
}

void AudianceController::OnChanging() {
  anm = object().getComponent<engine::Animator>();
}

void AudianceController::ChangeClip(int a) {
  engine::Animator* animator = anm.get();
  if (animator == nullptr) return;
  for (int i = kFirstTrigger; i <= kLastTrigger; ++i) {
    const std::string_view name = kTriggerNames[static_cast<std::size_t>(i)];
    if (i == a) {
      animator->setTrigger(name);
    } else {
      animator->resetTrigger(name);
    }
  }
}

}  // namespace game
