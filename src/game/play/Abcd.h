#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

// The multi-shot sky cracker: hides its shells at start, then reveals one shell per step, each
// with the sound of its leaving (OnStaticExplode) and, two seconds later, the one that carries
// its crack (OnSkyshotUp), and completes the level a fixed time after the last shell.
class Abcd : public engine::Component {
 public:
  // Each shell's crack comes this long after it leaves its tube; it has to burst on screen then.
  static constexpr double kSkyshotSoundDelay = 2.0;

  engine::Ref<engine::SceneObject> parentObj;
  engine::Ref<engine::SceneObject> bodyParent;  // its children are the shells, in firing order
  std::int32_t shotCounts = 2;
  bool DestroySubCracker = false;
  float clrWait = 4;
  float delayBetweenExplosn = 0.2F;
  bool antiSequence = false;
  // A volley fired in the courtyard belongs to no level: its end completes none and counts
  // nothing.
  bool partOfLevel = true;

  // Fires one shell and schedules the next step.
  void ExplodeHere();

  std::int32_t firedCount() const { return countInt; }
  // The volley's last step has run, clrWait after its last shell.
  bool over() const { return over_; }

 protected:
  void start() override;

 private:
  void skyshotSound();
  void clearWait();

  std::vector<engine::Ref<engine::SceneObject>> bodyObjs;
  std::int32_t countInt = 0;
  // The shells in the order they left, and how many of them have cracked: every crack comes
  // the same time after its launch, so they crack in that order too.
  std::vector<engine::Ref<engine::SceneObject>> fired_;
  std::size_t cracked_ = 0;
  bool over_ = false;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("DestroySubCracker", DestroySubCracker);
    out.add("cracked", cracked_);
  }
};

}  // namespace game
