#include "content/pictures/Raster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content::paint {

namespace {

float smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0F, 1.0F);
  return t * t * (3 - 2 * t);
}

// How a layer turns distance into coverage. `classify` answers for a whole range of distances:
// 0 when all of it is uncovered, 1 when all of it is fully covered, -1 when it is mixed.
// Soft profiles change slowly with distance, so their layers may read distances interpolated
// from a coarse lattice instead of evaluating the shape at every pixel.
struct EdgeProfile {
  bool smooth() const { return false; }
  float at(float d) const { return std::clamp(0.5F - d, 0.0F, 1.0F); }
  int classify(float lo, float hi) const { return lo >= 0.5F ? 0 : hi <= -0.5F ? 1 : -1; }
};

struct BandProfile {
  float half;
  bool smooth() const { return false; }
  float at(float d) const { return std::clamp(half + 0.5F - std::abs(d), 0.0F, 1.0F); }
  int classify(float lo, float hi) const {
    if (lo >= half + 0.5F || hi <= -half - 0.5F) return 0;
    return lo >= -half + 0.5F && hi <= half - 0.5F ? 1 : -1;
  }
};

struct SoftProfile {
  float softness;
  bool smooth() const { return softness >= 3; }
  float at(float d) const { return 1 - smoothstep(-softness, softness, d); }
  int classify(float lo, float hi) const { return lo >= softness ? 0 : hi <= -softness ? 1 : -1; }
};

struct GlowProfile {
  float radius;
  bool smooth() const { return radius >= 3; }
  float at(float d) const {
    const float fade = std::clamp(1 - d / radius, 0.0F, 1.0F);
    return fade * fade;
  }
  int classify(float lo, float hi) const { return lo >= radius ? 0 : hi <= 0 ? 1 : -1; }
};

// Pictures are painted in square tiles. One distance at a tile's centre settles the whole tile
// when the outline is far enough away: distances change by at most the distance moved, so
// within kTileReach of the centre they stay within kTileReach of its value. The reach has a
// margin over the half-diagonal for the ellipse, whose distance is only first-order.
constexpr int kTile = 8;
constexpr float kTileReach = 6.5F;
constexpr int kStep = 4;  // of the lattice soft layers read their distances from

}  // namespace

Raster::Raster(int width, int height) : Raster(width, height, std::vector<float>()) {}

Raster::Raster(int width, int height, std::vector<float>&& storage)
    : width_(width), height_(height), rgba_(std::move(storage)) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a picture needs a size");
  rgba_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0F);
}

template <typename Profile>
void Raster::lay(Bounds area, const Shape* shape, const Profile& profile, const Paint& paint,
                 float opacity) {
  if (opacity <= 0) return;
  opacity = std::min(opacity, 1.0F);
  if (clip_) {
    const Bounds limit = clip_->bounds();
    area.min = glm::max(area.min, limit.min - glm::vec2(1));
    area.max = glm::min(area.max, limit.max + glm::vec2(1));
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(area.min.x - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.min.y - 1)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(area.max.x + 1)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(area.max.y + 1)));
  const EdgeProfile clipEdge;
  const bool rowColour = paint.constantAlongRows();
  float colour[4];
  // For a smooth profile: distances on a lattice of pixel centres kStep apart, read back
  // interpolated. Tiles are whole lattice cells, so a tile's distances lie within the range of
  // the lattice points on and inside its border.
  const bool smooth = shape != nullptr && profile.smooth();
  const int across = (x1 - x0 + kStep - 1) / kStep + 1;
  const int down = (y1 - y0 + kStep - 1) / kStep + 1;
  std::vector<float> lattice;
  if (smooth && x1 > x0 && y1 > y0) {
    lattice.resize(static_cast<std::size_t>(across) * static_cast<std::size_t>(down));
    for (int j = 0; j < down; ++j) {
      for (int i = 0; i < across; ++i) {
        lattice[static_cast<std::size_t>(j * across + i)] = shape->distance(
            static_cast<float>(x0 + i * kStep) + 0.5F, static_cast<float>(y0 + j * kStep) + 0.5F);
      }
    }
  }
  const auto latticeAt = [&](int i, int j) {
    return lattice[static_cast<std::size_t>(std::min(j, down - 1) * across +
                                            std::min(i, across - 1))];
  };
  for (int ty = y0; ty < y1; ty += kTile) {
    for (int tx = x0; tx < x1; tx += kTile) {
      const int ex = std::min(tx + kTile, x1);
      const int ey = std::min(ty + kTile, y1);
      const float mx = static_cast<float>(tx + ex) * 0.5F;
      const float my = static_cast<float>(ty + ey) * 0.5F;
      int shapeClass = 1;
      bool exact = !smooth;
      if (smooth) {
        const int i0 = (tx - x0) / kStep;
        const int j0 = (ty - y0) / kStep;
        float low = latticeAt(i0, j0);
        float high = low;
        for (int j = j0; j <= j0 + kTile / kStep; ++j) {
          for (int i = i0; i <= i0 + kTile / kStep; ++i) {
            low = std::min(low, latticeAt(i, j));
            high = std::max(high, latticeAt(i, j));
          }
        }
        shapeClass = profile.classify(low, high);
        if (shapeClass == 0) continue;
        // Inside, distances crease along the shape's spine, and round a sharp corner they form
        // a cone; near the outline and within, only exact distances will do.
        exact = shapeClass < 0 && low < kStep;
      } else if (shape != nullptr) {
        const float d = shape->distance(mx, my);
        shapeClass = profile.classify(d - kTileReach, d + kTileReach);
        if (shapeClass == 0) continue;
      }
      if (hidden_ && hidden_->distance(mx, my) + kTileReach <= -0.5F) continue;
      int clipClass = 1;
      if (clip_) {
        const float d = clip_->distance(mx, my);
        clipClass = clipEdge.classify(d - kTileReach, d + kTileReach);
        if (clipClass == 0) continue;
      }
      const bool whole = shapeClass == 1 && clipClass == 1;
      for (int y = ty; y < ey; ++y) {
        const float py = static_cast<float>(y) + 0.5F;
        if (rowColour) paint.sample(0, py, colour);
        if (whole && rowColour) {
          // The common case inside big shapes: one colour over a whole run of the row.
          const float a = colour[3] * opacity;
          const float r = colour[0] * a;
          const float g = colour[1] * a;
          const float b = colour[2] * a;
          const float keep = 1 - a;
          float* run = rgba_.data() + (static_cast<std::size_t>(y) * width_ + tx) * 4;
          float* const end = run + static_cast<std::ptrdiff_t>(ex - tx) * 4;
          for (; run != end; run += 4) {
            run[0] = r + run[0] * keep;
            run[1] = g + run[1] * keep;
            run[2] = b + run[2] * keep;
            run[3] = a + run[3] * keep;
          }
          continue;
        }
        const int j = (y - y0) / kStep;
        const float fy = static_cast<float>((y - y0) % kStep) / kStep;
        float* px = rgba_.data() + (static_cast<std::size_t>(y) * width_ + tx) * 4;
        for (int x = tx; x < ex; ++x, px += 4) {
          const float fx = static_cast<float>(x) + 0.5F;
          float amount = opacity;
          if (shapeClass < 0) {
            float d = 0;
            if (!exact) {
              const int i = (x - x0) / kStep;
              const float t = static_cast<float>((x - x0) % kStep) / kStep;
              const float bottom = latticeAt(i, j) + (latticeAt(i + 1, j) - latticeAt(i, j)) * t;
              const float top =
                  latticeAt(i, j + 1) + (latticeAt(i + 1, j + 1) - latticeAt(i, j + 1)) * t;
              d = bottom + (top - bottom) * fy;
            } else {
              d = shape->distance(fx, py);
            }
            amount *= profile.at(d);
          }
          if (clipClass < 0 && amount > 0) amount *= clipEdge.at(clip_->distance(fx, py));
          if (amount <= 0) continue;
          if (!rowColour) paint.sample(fx, py, colour);
          // Source-over onto premultiplied colour.
          const float a = colour[3] * amount;
          const float keep = 1 - a;
          px[0] = colour[0] * a + px[0] * keep;
          px[1] = colour[1] * a + px[1] * keep;
          px[2] = colour[2] * a + px[2] * keep;
          px[3] = a + px[3] * keep;
        }
      }
    }
  }
}

void Raster::fill(const Shape& shape, const Paint& paint, float opacity) {
  lay(shape.bounds(), &shape, EdgeProfile{}, paint, opacity);
}

void Raster::stroke(const Shape& shape, float width, const Paint& paint, float opacity) {
  const float half = width * 0.5F;
  Bounds area = shape.bounds();
  area.min -= glm::vec2(half);
  area.max += glm::vec2(half);
  lay(area, &shape, BandProfile{half}, paint, opacity);
}

void Raster::fillAll(const Paint& paint, float opacity) {
  lay({{0, 0}, size()}, nullptr, EdgeProfile{}, paint, opacity);
}

void Raster::soft(const Shape& shape, float softness, const Paint& paint, float opacity) {
  const float s = std::max(softness, 0.5F);
  Bounds area = shape.bounds();
  area.min -= glm::vec2(s);
  area.max += glm::vec2(s);
  lay(area, &shape, SoftProfile{s}, paint, opacity);
}

void Raster::shadow(const Shape& shape, glm::vec2 offset, float softness, glm::vec4 color) {
  soft(shape.translated(offset), softness, color);
}

void Raster::glow(const Shape& shape, float radius, glm::vec4 color) {
  const float r = std::max(radius, 0.5F);
  Bounds area = shape.bounds();
  area.min -= glm::vec2(r);
  area.max += glm::vec2(r);
  lay(area, &shape, GlowProfile{r}, color, 1);
}

glm::vec4 Raster::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0);
  const float* px = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  const float a = px[3];
  if (a <= 0) return glm::vec4(0);
  return {px[0] / a, px[1] / a, px[2] / a, a};
}

engine::Sprite Raster::toSprite(std::string name) const {
  engine::Sprite sprite;
  sprite.name = std::move(name);
  sprite.width = width_;
  sprite.height = height_;
  sprite.pixels.resize(rgba_.size());
  std::uint8_t* out = sprite.pixels.data();
  const float* in = rgba_.data();
  for (std::size_t i = 0; i < rgba_.size(); i += 4) {
    const float a = in[i + 3];
    if (a * 255.0F < 0.5F) continue;  // fully transparent stays all zero
    const float scale = 255.0F / a;
    for (std::size_t c = 0; c < 3; ++c) {
      const float v = in[i + c] * scale + 0.5F;
      out[i + c] = static_cast<std::uint8_t>(v < 0 ? 0 : (v < 255.0F ? v : 255.0F));
    }
    out[i + 3] = static_cast<std::uint8_t>(a * 255.0F + 0.5F);
  }
  return sprite;
}

}  // namespace content::paint
