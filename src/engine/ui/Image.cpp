/*
 * Sizes an image's rectangle from its sprite and keeps its fill amount in range.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setNativeSize() {
  RectTransform* rect = rectTransform();
  if (sprite_ == nullptr || rect == nullptr) return;
  rect->setSizeDelta({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

void Image::setFillAmount(float amount) {
  // std::clamp would let NaN through, so it is tested first.
  fillAmount_ = std::isnan(amount) ? 0.0F : std::clamp(amount, 0.0F, 1.0F);
}

}  // namespace engine
