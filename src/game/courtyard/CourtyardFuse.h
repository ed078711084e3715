#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "game/play/FlameCollide.h"

namespace engine {
class SceneObject;
}

namespace game {

class SoundManager;

// On a cracker standing in the courtyard: once lit, it burns its own fuse and goes off on its
// set-up's own timeline, as a level's cracker does (the holder shrinking by the same amount each
// frame, or the four-second wait of a fuse without one; the group's detonation, sounds and
// after-steps; the set-up's own volley or wheel controller), but it ends nothing of the level
// cycle: when its last step has run it is only over. Several burn and go off at once, each
// hissing and sounding from where it stands.
class CourtyardFuse : public engine::Component {
 public:
  using Group = FlameCollide::Group;

  std::int32_t setUp = 0;

  // The flame has touched the fuse: the spark shows and the fuse hisses. Lighting it again does
  // nothing.
  void Light();

  bool lit() const { return lit_; }
  bool detonated() const { return detonatedAt_.has_value(); }
  // The game time of the ignition and of the detonation.
  double litAt() const { return litAt_; }
  std::optional<double> detonatedAt() const { return detonatedAt_; }
  // Every step of the set-up's timeline has run.
  bool over() const;
  // The fuse the flame lights (the set-up's object tagged "string"), while it is there.
  engine::SceneObject* fuse() const;

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void fireWithoutHolder();
  void stopFountain();
  void blast();
  void skyUp();
  void skyUpTwo();
  void finish();

  void detonate(Group group, bool hideFuse);
  SoundManager* sound() const;

  engine::Ref<engine::SceneObject> fuse_;
  engine::Ref<engine::SceneObject> hiss_;
  bool lit_ = false;
  bool decided_ = false;
  bool finished_ = false;
  double litAt_ = 0;
  std::optional<double> detonatedAt_;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("setUp", setUp);
    out.add("lit", lit_);
    out.add("decided", decided_);
    out.add("finished", finished_);
  }
};

}  // namespace game
