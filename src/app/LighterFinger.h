#pragma once

#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/input/ScriptedInput.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// The fuse of the level's set-up, while one is shown.
engine::SceneObject* fuseOf(engine::Engine& engine);

// A player's finger on the running game scene: it finds the lighter and the level's fuse
// through the camera, presses the lighter, drags the flame onto the fuse at a finger's pace,
// holds it there until the fuse catches, and lets go. Call beforeFrame() once before each frame;
// it queues exactly that frame's input.
class LighterFinger {
 public:
  static constexpr float kPixelsPerFrame = 28;  // a brisk drag at 60 frames per second
  static constexpr int kMaxDragFrames = 240;
  static constexpr int kHoldFrames = 12;

  // What the finger aims the flame at, and how it knows the flame caught: by default the
  // level's fuse and the level's ignition.
  struct Aim {
    std::function<engine::SceneObject*()> target;
    std::function<bool()> caught;
  };

  LighterFinger(engine::Engine& engine, engine::ScriptedInput& input)
      : engine_(engine), input_(input) {}
  LighterFinger(engine::Engine& engine, engine::ScriptedInput& input, Aim aim)
      : engine_(engine), input_(input), aim_(std::move(aim)) {}

  // Starts a new attempt: the next frames press, drag, hold and release.
  void begin();
  void beforeFrame();
  bool busy() const { return phase_ != Phase::Idle; }
  // The flame reached the fuse in the last attempt.
  bool lit() const { return lit_; }

 private:
  enum class Phase { Idle, Press, Drag, Hold, Release };

  engine::SceneObject* fuse() const;
  bool flameIsLit() const;
  void push(glm::vec2 pixel, bool held);

  engine::Engine& engine_;
  engine::ScriptedInput& input_;
  Aim aim_;
  Phase phase_ = Phase::Idle;
  glm::vec2 pointer_{0, 0};
  int frames_ = 0;
  bool lit_ = false;
};

}  // namespace app
