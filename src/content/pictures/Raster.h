#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "content/pictures/Paint.h"
#include "content/pictures/Shape.h"
#include "engine/ui/Sprite.h"

namespace content::paint {

// A picture being painted: layers are laid source-over onto it one after another. Coordinates
// are pixels, y up from the bottom-left corner, pixel centres at half-integers, so a picture
// comes out rows bottom to top as sprites keep them. Colour is kept premultiplied and in
// floats while painting, so layers stack without banding, and leaves as straight RGBA8.
class Raster {
 public:
  Raster(int width, int height);  // transparent
  // The same, reusing `storage` (whatever it holds) for the pixels; large pictures painted one
  // after another then touch fresh memory only once.
  Raster(int width, int height, std::vector<float>&& storage);
  std::vector<float> releaseStorage() && { return std::move(rgba_); }

  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  // Covers the shape, with one pixel of antialiasing on its outline.
  void fill(const Shape& shape, const Paint& paint, float opacity = 1);
  // A band `width` wide centred on the shape's outline.
  void stroke(const Shape& shape, float width, const Paint& paint, float opacity = 1);
  void fillAll(const Paint& paint, float opacity = 1);
  // The shape with its outline blurred `softness` pixels either side.
  void soft(const Shape& shape, float softness, const Paint& paint, float opacity = 1);
  void shadow(const Shape& shape, glm::vec2 offset, float softness, glm::vec4 color);
  // A halo around the shape that fades out `radius` pixels beyond its outline.
  void glow(const Shape& shape, float radius, glm::vec4 color);

  // Later layers cover only what lies inside `clip` (antialiased), until it is cleared.
  void setClip(std::optional<Shape> clip) { clip_ = std::move(clip); }
  // Promises that an opaque layer will cover `hidden` later, so layers until then may leave
  // out what lies well inside it: shadows and outlines under a body are painted only where
  // they show.
  void setHidden(std::optional<Shape> hidden) { hidden_ = std::move(hidden); }

  // Straight RGBA in 0..1.
  glm::vec4 pixel(int x, int y) const;
  engine::Sprite toSprite(std::string name) const;

 private:
  // Lays `paint` where `profile` turns the shape's distance into coverage. With no shape the
  // whole of `area` is covered.
  template <typename Profile>
  void lay(Bounds area, const Shape* shape, const Profile& profile, const Paint& paint,
           float opacity);

  int width_;
  int height_;
  std::vector<float> rgba_;  // premultiplied
  std::optional<Shape> clip_;
  std::optional<Shape> hidden_;
};

}  // namespace content::paint
