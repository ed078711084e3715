#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class SoundManager;

// On the lighter's flame: the flame touching a fuse ignites the cracker; the fuse burns down (or
// a fixed wait runs) and the set-up detonates as its number prescribes; a fixed time later the
// level completes. The reward popup re-arms the lighter through OnEnableLighter.
//
// The set-up's structure, by child index: child 0 the body (mesh renderer) with the burst at
// its child 1; child 1 the blast of fountain set-ups. The fuse is tagged "string", has a collider
// and a mesh renderer and the spark as its child 0; a fuse that burns down has a holder named
// "StringParent" as its parent.
class FlameCollide : public engine::Component {
 public:
  enum class Group { GroundBang, SutliBomb, FountainAndBlast, SkyShot, MultiShot, SpinningWheel };

  // The detonation group of a set-up number (0 to 51).
  static Group groupOf(int setUpNumber);
  // Whether a set-up's fuse burns down in a holder (all but 0 to 4 and 25 to 27).
  static bool hasFuseHolder(int setUpNumber);

  static constexpr float kHolderShrinkPerFrame = 0.003F;
  static constexpr float kBurntDown = 0.01F;
  // A sky shot's crack, and the glitter after it on set-ups 40 and 41, come this long after its
  // detonation; the shell has to burst on screen at the crack.
  static constexpr double kSkyUpDelay = 2.2;
  static constexpr double kSkyUpTwoDelay = 3.5;

  std::int32_t CurrentInt = 0;
  engine::Ref<engine::SceneObject> Bomb;

  // Re-arms the lighter for the next level.
  void OnEnableLighter();

  void onTriggerEnter(engine::Collider& other) override;

  bool lit() const { return OnceTime; }
  bool detonationDecided() const { return blastBombOnce; }
  // The set-up has gone off this level (its bang, blast, fountain or launch has begun).
  bool detonated() const { return detonated_; }

 protected:
  void start() override;
  void update() override;

 private:
  void OnCameraWaiter();
  void OnSwipeWaiter();
  void OnFireWithoutWite();
  void OnDadamWithoutWite();
  void OnDadamWithWite();
  void OnDadamBlastWaiter();
  void OnDadamBlastWithWaiter();
  void OnSkyUpWaiter();
  void OnSkyUpTwoWaiter();
  void OnLevelComplate();

  engine::SceneObject* setUp() const;
  engine::SceneObject* spark() const;
  // A sky shot's burst object, which climbs to where the shell opens.
  engine::SceneObject* shell() const;
  void detonate(Group group, bool touchFuseRenderer);
  void stopFountain();
  void blast();

  bool CallOnce = false;
  bool blastBombOnce = false;
  engine::Ref<SoundManager> sManager;
  bool OnceTime = false;
  bool detonated_ = false;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("CallOnce", CallOnce);
    out.add("blastBombOnce", blastBombOnce);
    out.add("OnceTime", OnceTime);
    out.add("detonated", detonated_);
  }
};

}  // namespace game
