#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace content {

// Keeps the look of the button on its object in step with a fact the game already keeps: while
// `unavailable` answers true the button is drawn faded, yet it still takes taps, so the game can
// still answer them (a price out of reach shows its notice). The look is read anew each frame.
class UnavailableLook : public engine::Component {
 public:
  explicit UnavailableLook(std::function<bool()> unavailable)
      : unavailable_(std::move(unavailable)) {}

 protected:
  void update() override;

 private:
  std::function<bool()> unavailable_;
};

}  // namespace content
