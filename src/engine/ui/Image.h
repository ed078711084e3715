#pragma once

#include <memory>
#include <utility>

#include "engine/core/Digest.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite drawn in the object's rectangle, optionally only partly (a fill bar, a cooldown
// ring): the renderer shows the fill amount's share of the picture along the fill method.
class Image : public Graphic {
 public:
  enum class FillMethod { Horizontal, Vertical, Radial };

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  // Sizes the rectangle to the sprite's native pixels (one canvas unit per pixel). Without a
  // sprite or a RectTransform nothing changes.
  void setNativeSize();

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; NaN reads as empty.
  void setFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }

 private:
  std::shared_ptr<const Sprite> sprite_;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Horizontal;

 public:
  // What a replay compares besides the transform.
  void digest(Digest& out) const override {
    Graphic::digest(out);
    out.add("fillAmount", fillAmount_);
  }
};

}  // namespace engine
