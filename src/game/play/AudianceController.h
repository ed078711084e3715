#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

namespace game {

// One spectator: keeps picking one of seven animations at random, holding each for its time,
// from the idle set before a cracker is lit and from the cheering set while it goes off.
class AudianceController : public engine::Component {
 public:
  // Hold times by trigger number 1 to 7 (entry 0 is never picked).
  static constexpr std::array<float, 8> kIdleHold{0, 7.367F, 4.267F, 3.667F,
                                                  7, 4.467F, 4.417F, 15.4F};
  static constexpr std::array<float, 8> kCheeringHold{0,      4.433F, 1.417F, 2.533F,
                                                      1.617F, 6.55F,  1.367F, 1.85F};

  bool IsForCheering = false;

  void CountClipLength();
  void OnChanging();

 protected:
  void start() override;

 private:
  void ChangeClip(int a);

  engine::Ref<engine::Animator> anm;
  std::vector<float> wtr;
  std::vector<float> Vwtr;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override { out.add("IsForCheering", IsForCheering); }
};

}  // namespace game
