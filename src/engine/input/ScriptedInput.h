#pragma once

#include <cstddef>
#include <deque>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace engine {

// Input from a script: tests, replays and the autoplay bot queue frames; each engine frame takes
// the next one. With the queue empty the last frame repeats (a held finger stays held).
class ScriptedInput : public InputSource {
 public:
  void poll(InputFrame& frame) override;

  void push(InputFrame frame) { queue_.push_back(std::move(frame)); }
  std::size_t queued() const { return queue_.size(); }
  // The frame the queue ends with (the state a new script step starts from).
  const InputFrame& last() const { return queue_.empty() ? current_ : queue_.back(); }

 private:
  std::deque<InputFrame> queue_;
  InputFrame current_;
};

// Drives one finger the way a player's finger moves: press, drag in steps, hold, release. The
// pointer follows the finger, as on a phone.
class FingerDriver {
 public:
  explicit FingerDriver(ScriptedInput& input, int fingerId = 0)
      : input_(input), fingerId_(fingerId) {}

  void press(glm::vec2 pixel);
  // Moves the held finger in a straight line to `pixel` over `frames` frames (at least 1).
  void dragTo(glm::vec2 pixel, int frames);
  // Keeps the finger (or the lifted pointer) where it is for `frames` frames.
  void hold(int frames);
  void release();
  // Press and release at one place, one frame apart.
  void tap(glm::vec2 pixel);
  // Two fingers about `center`, `fromDistance` apart, spreading or pinching to `toDistance`
  // over `frames` frames, then lifted.
  void pinch(glm::vec2 center, float fromDistance, float toDistance, int frames);

 private:
  InputFrame next() const { return input_.last(); }

  ScriptedInput& input_;
  int fingerId_;
};

}  // namespace engine
