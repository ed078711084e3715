/*
 * Slides a marker along one axis by a bar's fill, taking its placed position as the full-bar end:
 * placed at x 200, a fill of 0.25 puts it at 50.
 */
#include "game/play/HeightBarManage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void HeightBarManage::start() {
  if (const auto* rect = object().getComponent<engine::RectTransform>()) {
    const glm::vec2 placed = rect->anchoredPosition();
    xFloat = placed.x;
    yFloat = placed.y;
  }
  // A horizontal bar begins empty; a vertical one keeps its fill.
  if (!isVertical && img) img->setFillAmount(0);
}

void HeightBarManage::update() {
  engine::Image* bar = img.get();
  auto* rect = object().getComponent<engine::RectTransform>();
  if (bar == nullptr || rect == nullptr) return;
  const float fill = bar->fillAmount();
  if (isVertical) {
    rect->setAnchoredPosition({xFloat, fill * yFloat});
  } else {
    rect->setAnchoredPosition({fill * xFloat, yFloat});
  }
}

}  // namespace game
