#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components (next to engine::Component) that follow drags started on their
// object or on a graphic below it. Every enabled handler on the drag target's object gets each
// event, in component order: onBeginDrag once the pointer has moved past the drag threshold,
// onDrag on each later frame the pointer moves, onEndDrag on release.
class DragHandler {
 public:
  virtual ~DragHandler() = default;

  virtual void onBeginDrag(const PointerEventData& /*data*/) {}
  virtual void onDrag(const PointerEventData& /*data*/) {}
  virtual void onEndDrag(const PointerEventData& /*data*/) {}

 protected:
  DragHandler() = default;
  DragHandler(const DragHandler&) = default;
  DragHandler& operator=(const DragHandler&) = default;
};

}  // namespace engine
