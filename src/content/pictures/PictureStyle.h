#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "content/pictures/Raster.h"
#include "content/pictures/Shape.h"

// The look every picture of the game shares: saturated warm colours, chunky rounded shapes
// with a darker lip and a gloss, soft drop shadows, and bold white lettering with a dark
// outline. Sizes are given in pixels of the picture being painted.
namespace content::pictures {

constexpr glm::vec4 rgb(std::uint32_t hex, float alpha = 1) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0F,
          static_cast<float>((hex >> 8) & 0xFF) / 255.0F, static_cast<float>(hex & 0xFF) / 255.0F,
          alpha};
}

// The colours of one raised element: its face from top to bottom, the lip under it and the
// outline around it.
struct Tone {
  glm::vec4 top;
  glm::vec4 bottom;
  glm::vec4 lip;
  glm::vec4 edge;
};

inline constexpr Tone kOrange{rgb(0xFFC23A), rgb(0xFF7A0A), rgb(0xC94A00), rgb(0x6E2300)};
inline constexpr Tone kGreen{rgb(0x9BEA4A), rgb(0x36B526), rgb(0x1F8417), rgb(0x124D0C)};
inline constexpr Tone kBlue{rgb(0x6FD3FF), rgb(0x2383EE), rgb(0x1657B0), rgb(0x0C2F66)};
inline constexpr Tone kRed{rgb(0xFF7A66), rgb(0xE8283A), rgb(0xA3121F), rgb(0x5C0710)};
inline constexpr Tone kPurple{rgb(0xD88BFF), rgb(0x8A3BE0), rgb(0x5E1FA8), rgb(0x2E0B5C)};
inline constexpr Tone kYellow{rgb(0xFFF07A), rgb(0xFFC21A), rgb(0xD18A00), rgb(0x6B3E00)};
inline constexpr Tone kGrey{rgb(0xC9CED8), rgb(0x8C93A3), rgb(0x5E6475), rgb(0x2A2E38)};
inline constexpr Tone kNight{rgb(0x4A4F7A), rgb(0x2A2D52), rgb(0x191B36), rgb(0x0B0C1C)};

inline constexpr glm::vec4 kInk = rgb(0x2A1030);  // the dark outline of lettering and glyphs
inline constexpr glm::vec4 kWhite = rgb(0xFFFFFF);
inline constexpr glm::vec4 kCream = rgb(0xFFF7E8);
inline constexpr glm::vec4 kShadow = rgb(0x1A0A20, 0.45F);

// The picture's rectangle less `margin` pixels each side.
// A repeatable scatter in [0, 1) for item `item` of a pattern: the same picture comes out byte for
// byte on every run.
float scatter(std::uint32_t item, std::uint32_t salt);

paint::Bounds inset(const paint::Raster& raster, float margin);
paint::Bounds inset(paint::Bounds box, float margin);
glm::vec2 centre(paint::Bounds box);
glm::vec2 extent(paint::Bounds box);

// A raised button filling `box` (lip included), corners rounded by `radius`.
void button(paint::Raster& raster, paint::Bounds box, float radius, const Tone& tone);
// The same, round.
void roundButton(paint::Raster& raster, glm::vec2 centre, float radius, const Tone& tone);

// A flat shape in the picture's style: soft shadow, dark outline `outline` wide, then `fill`.
void glyph(paint::Raster& raster, const paint::Shape& shape, float outline,
           const paint::Paint& fill, glm::vec4 edge = kInk);

struct LabelLook {
  glm::vec4 top = kWhite;
  glm::vec4 bottom = rgb(0xFFF1D6);
  glm::vec4 edge = kInk;
  float outline = 0.16F;  // of the capital height
  float drop = 0.08F;     // shadow drop, of the capital height
  glm::vec4 shadow = rgb(0x1A0A20, 0.4F);
  glm::vec4 glow{0, 0, 0, 0};
};
// Bold lettering with its capitals `capHeight` tall, centred on `centre`, no wider than
// `maxWidth`; returns the shape it painted.
paint::Shape label(paint::Raster& raster, std::string_view text, glm::vec2 centre, float capHeight,
                   float maxWidth, const LabelLook& look = {});

// Dark flat text for light cards, the way an advert sets its copy.
LabelLook printed(glm::vec4 color);

// Pieces used by several pictures.
void coin(paint::Raster& raster, glm::vec2 centre, float radius);
paint::Shape videoIcon(glm::vec2 centre, float size);  // a film camera
paint::Shape checkMark(glm::vec2 centre, float size, float halfWidth);
paint::Shape arrowHead(glm::vec2 centre, float size, float angle, float halfWidth);  // a chevron
paint::Shape plusSign(glm::vec2 centre, float size, float halfWidth);
paint::Shape minusSign(glm::vec2 centre, float size, float halfWidth);
paint::Shape crossSign(glm::vec2 centre, float size, float halfWidth);
paint::Shape sparkle(glm::vec2 centre, float size);  // a four-pointed glint
// A light panel with a coloured header band carrying `title`.
void panel(paint::Raster& raster, paint::Bounds box, std::string_view title, const Tone& header);

}  // namespace content::pictures
