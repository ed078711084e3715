#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that runs its onClick listeners when the player presses and releases it without
// dragging, the release still over it.
class Button : public Selectable {
 public:
  // Listeners run in the order they were added.
  class ClickEvent {
   public:
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    // Runs every listener, also when the button could not be clicked.
    void invoke();

   private:
    std::vector<std::function<void()>> listeners_;
  };

  ClickEvent& onClick() { return onClick_; }

  // A click as the player makes it: the listeners run only while the button is interactable,
  // enabled and shown. Answers whether they ran.
  bool click();

 private:
  ClickEvent onClick_;
};

}  // namespace engine
