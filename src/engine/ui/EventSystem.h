#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Engine;
class SceneObject;

// UI pointer events and the current selection.
class EventSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}

  // Frame function only. Answers whether the pointer's current press belongs to the UI.
  bool process();

  SceneObject* currentSelection() const { return selection_.get(); }
  void setSelection(SceneObject* object);

 private:
  Engine& engine_;
  Ref<SceneObject> selection_;
};

}  // namespace engine
