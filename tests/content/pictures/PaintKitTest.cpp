/*
 * Checks the painting kit from the bottom up: the signed distances of shapes, the colours of
 * paints, the raster that turns both into pixels, then distance fields and lettering. Signed
 * distance joins them: it is negative inside a shape, zero on its outline and positive outside, so
 * a pixel's expected coverage can be worked out from the same number the shape returns. A raster
 * reads shapes and paints at pixel centres, (x + 0.5, y + 0.5), with row 0 at the bottom. Expected
 * values come from hand-worked points or from a formula in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "content/pictures/DistanceField.h"
#include "content/pictures/Lettering.h"
#include "content/pictures/Paint.h"
#include "content/pictures/Raster.h"
#include "content/pictures/Shape.h"
#include "engine/ui/Font.h"

namespace {

using content::paint::DistanceField;
using content::paint::Lettering;
using content::paint::Paint;
using content::paint::Raster;
using content::paint::Shape;

// Colours are red, green, blue, alpha from 0 to 1. The two share no colour channel, so a blend can
// be read straight off the result: halfway between them is (0.5, 0, 0.5, 1).
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};

// Compares channel by channel and goes on after a mismatch, so one failure shows which channels
// are off. The default tolerance is far below one byte step, 1/255 or about 0.004.
void expectColor(glm::vec4 actual, glm::vec4 expected, float tolerance = 1e-4F) {
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
}

// The points are chosen so their distances can be worked by hand. (13, 14) is 3 across and 4 up
// from the centre (10, 10), so 5 away and exactly on a circle of radius 5. For the rounded
// rectangle the corner's centre is (8, 4), and (12, 8) lies 4 by 4 from it, which gives sqrt(32)
// less the corner radius 2.
TEST(PaintShape, DistancesAreSignedPixelsToTheOutline) {
  // A quarter turn in radians. It turns the bar of 20 by 2 upright, to x from -1 to 1 and y from
  // -10 to 10, so (0, 8) is 1 inside its side and (8, 0) is 7 beyond it.
  const float k90 = glm::half_pi<float>();
  const struct Case {
    const char* what;
    Shape shape;
    glm::vec2 at;
    float distance;
  } cases[] = {
      {"circle centre", Shape::circle({10, 10}, 5), {10, 10}, -5},
      {"circle outline", Shape::circle({10, 10}, 5), {13, 14}, 0},
      {"circle outside", Shape::circle({10, 10}, 5), {20, 10}, 5},
      {"rect inside", Shape::roundedRect({0, 0}, {10, 6}, 0), {5, 3}, -3},
      {"rect beside", Shape::roundedRect({0, 0}, {10, 6}, 0), {12, 3}, 2},
      {"rect past a sharp corner", Shape::roundedRect({0, 0}, {10, 6}, 0), {13, 10}, 5},
      {"rect past a round corner",
       Shape::roundedRect({0, 0}, {10, 6}, 2),
       {12, 8},
       std::sqrt(32.0F) - 2},
      {"square, counter-clockwise", Shape::polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {2, 2}, -2},
      {"square, clockwise", Shape::polygon({{0, 0}, {0, 4}, {4, 4}, {4, 0}}), {2, 2}, -2},
      {"square, outside", Shape::polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {6, 2}, 2},
      {"triangle near its legs", Shape::polygon({{0, 0}, {6, 0}, {0, 6}}), {1, 1}, -1},
      {"triangle past its long side",
       Shape::polygon({{0, 0}, {6, 0}, {0, 6}}),
       {4, 4},
       std::sqrt(2.0F)},
      {"segment on its line", Shape::segment({0, 0}, {10, 0}, 1), {5, 0}, -1},
      {"segment beside", Shape::segment({0, 0}, {10, 0}, 1), {5, 3}, 2},
      {"segment past its end", Shape::segment({0, 0}, {10, 0}, 1), {13, 4}, 4},
      {"polyline at its bend", Shape::polyline({{0, 0}, {10, 0}, {10, 10}}, 0), {5, 5}, 5},
      {"ellipse across", Shape::ellipse({0, 0}, {10, 5}), {20, 0}, 10},
      {"ellipse along", Shape::ellipse({0, 0}, {10, 5}), {0, 5}, 0},
      {"ellipse centre", Shape::ellipse({0, 0}, {10, 5}), {0, 0}, -5},
      {"union between parts", Shape::circle({0, 0}, 5) | Shape::circle({20, 0}, 5), {10, 0}, 5},
      {"union in the far part", Shape::circle({0, 0}, 5) | Shape::circle({20, 0}, 5), {20, 0}, -5},
      {"intersection inside both", Shape::circle({0, 0}, 5) & Shape::circle({6, 0}, 5), {3, 0}, -2},
      {"intersection in one only", Shape::circle({0, 0}, 5) & Shape::circle({6, 0}, 5), {-3, 0}, 4},
      {"difference in the hole", Shape::circle({0, 0}, 5) - Shape::circle({0, 0}, 2), {0, 0}, 2},
      {"difference in the ring",
       Shape::circle({0, 0}, 5) - Shape::circle({0, 0}, 2),
       {3.5F, 0},
       -1.5F},
      {"translated", Shape::circle({0, 0}, 5).translated({10, 0}), {10, 0}, -5},
      {"rotated a quarter turn",
       Shape::roundedRect({-10, -1}, {10, 1}, 0).rotated(k90, {0, 0}),
       {0, 8},
       -1},
      {"rotated, off its new axis",
       Shape::roundedRect({-10, -1}, {10, 1}, 0).rotated(k90, {0, 0}),
       {8, 0},
       7},
      {"grown", Shape::circle({0, 0}, 5).grown(2), {7, 0}, 0},
      {"shrunk", Shape::circle({0, 0}, 5).grown(-2), {0, 0}, -3},
  };
  // The segment's last argument acts as half its thickness: (13, 4) is 5 from the end at (10, 0),
  // less 1 makes 4. The square is listed in both winding orders because the sign must not depend
  // on the direction its points are given in.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.shape.distance(c.at), c.distance, 1e-4F);
  }
}

// Pairs each of four parts with each, itself included, and compares the combined distance with the
// two single ones over a grid. A second pass takes derived shapes and checks that no point inside
// them falls outside the bounds they report.
TEST(PaintShape, CombinationsAgreeWithTheirPartsAndStayWithinTheirBounds) {
  // Parts far apart and overlapping, so the combinations' shortcuts over bounds are exercised.
  const Shape a = Shape::roundedRect({4, 4}, {30, 20}, 4);
  const Shape b = Shape::star({34, 22}, 12, 5, 5, 0.3F);
  const Shape c = Shape::ellipse({8, 34}, {6, 3}).rotated(0.7F, {8, 34});
  const Shape parts[] = {a, b, c, Shape::segment({-6, -6}, {2, 40}, 2)};
  // Edges count as inside, so the exact comparison below is also made for points that lie right on
  // a box's border.
  const auto within = [](content::paint::Bounds box, float x, float y) {
    return x >= box.min.x && x <= box.max.x && y >= box.min.y && y <= box.max.y;
  };
  for (const Shape& p : parts) {
    for (const Shape& q : parts) {
      const Shape united = p | q;
      const Shape common = p & q;
      const Shape cut = p - q;
      // Steps of 1.5 are exact in binary, so the grid doesn't drift however far it runs. It has 41
      // rows of 43 points for each of the 16 pairs.
      for (float y = -12; y <= 48; y += 1.5F) {
        for (float x = -12; x <= 52; x += 1.5F) {
          const float dp = p.distance({x, y});
          const float dq = q.distance({x, y});
          // A union is as near as its nearer part. The assertion ends the test at the first bad
          // point, where an expectation could print thousands of messages.
          ASSERT_FLOAT_EQ(united.distance({x, y}), std::min(dp, dq)) << x << "," << y;
          // Outside the common bounds an intersection may read farther than both parts.
          ASSERT_GE(common.distance({x, y}), std::max(dp, dq)) << x << "," << y;
          // Being in both boxes is what puts a point inside the common bounds. Only there must the
          // intersection equal the larger distance exactly; elsewhere the lower limit above is all
          // that is asked.
          if (within(p.bounds(), x, y) && within(q.bounds(), x, y)) {
            ASSERT_FLOAT_EQ(common.distance({x, y}), std::max(dp, dq)) << x << "," << y;
          }
          // Negating the second distance turns that shape inside out. A point 4 inside p and 3
          // inside q gives max(-4, 3) = 3, so it is 3 outside the cut. With p and q the same shape
          // the result is the absolute distance, never negative.
          ASSERT_FLOAT_EQ(cut.distance({x, y}), std::max(dp, -dq)) << x << "," << y;
        }
      }
    }
  }
  // Each of these gets its bounds by a different route: joining, cutting then growing, turning,
  // shrinking, or intersecting then moving. A box that isn't carried along with its shape shows up
  // below.
  const Shape shapes[] = {a | c, (a - b).grown(3), b.rotated(1.1F, {0, 0}), c.grown(-1),
                          (b & a).translated({5, -7})};
  for (const Shape& shape : shapes) {
    const auto box = shape.bounds();
    for (float y = -30; y <= 60; y += 0.5F) {
      for (float x = -30; x <= 70; x += 0.5F) {
        // Only points inside or on the outline are tested, so a box larger than its shape passes.
        // One that is too small would fail, since it would let a shortcut skip part of the shape.
        if (shape.distance({x, y}) > 0) continue;
        ASSERT_TRUE(x >= box.min.x - 1e-3F && x <= box.max.x + 1e-3F && y >= box.min.y - 1e-3F &&
                    y <= box.max.y + 1e-3F)
            << "inside at " << x << "," << y << " but outside the bounds";
      }
    }
  }
}

TEST(PaintGradient, EndsHoldTheirColoursAndTheMiddleBlends) {
  // A linear gradient depends only on how far a point lies along its axis. (5, 7) projects to 5 of
  // 10, so it reads halfway whatever its y; positions before 0 or past 10 hold the end colours.
  const Paint linear = Paint::linear({0, 0}, {10, 0}, kRed, kBlue);
  const glm::vec4 middle(0.5F, 0, 0.5F, 1);
  // Here the position is the distance from the centre over the radius: (5, 7) is 2 away, and 2 / 4
  // is halfway.
  const Paint radial = Paint::radial({5, 5}, 4, kRed, kBlue);
  // The stops arrive as 1, 0, 0.5 and must be read by position, not by the order given. The middle
  // one is half transparent, so alpha has to follow the stops too.
  const Paint stops =
      Paint::linear({0, 0}, {0, 10}, {{1, kBlue}, {0, kRed}, {0.5F, glm::vec4(0, 1, 0, 0.5F)}});
  const struct Case {
    const char* what;
    // Held by reference, so the paints above must outlive the table.
    const Paint& paint;
    glm::vec2 at;
    glm::vec4 color;
  } cases[] = {
      {"before the start", linear, {-5, 0}, kRed},
      {"at the start", linear, {0, 3}, kRed},
      {"halfway, off the axis", linear, {5, 7}, middle},
      {"at the end", linear, {10, 0}, kBlue},
      {"past the end", linear, {15, -2}, kBlue},
      {"radial centre", radial, {5, 5}, kRed},
      {"radial halfway", radial, {5, 7}, middle},
      {"radial rim", radial, {9, 5}, kBlue},
      {"radial beyond", radial, {20, 20}, kBlue},
      {"first stop, given out of order", stops, {0, 0}, kRed},
      {"middle stop", stops, {0, 5}, {0, 1, 0, 0.5F}},
      {"last stop", stops, {0, 10}, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectColor(c.paint.at(c.at), c.color);
  }
}

TEST(PaintRaster, AFilledCircleCoversItsInsideAndHalfCoversItsOutline) {
  // The centre at 8.5 is the centre of pixel 8, which keeps the distances whole. Pixel 11 has its
  // centre at 11.5, exactly 3 away and on the outline, so coverage is 0.5 - 0 = 0.5. Pixel 10 is 1
  // inside and full, and pixel 13 is 2 outside and empty.
  Raster raster(16, 16);
  raster.fill(Shape::circle({8.5F, 8.5F}, 3), kRed);
  const struct Case {
    int x, y;
    float alpha;
  } cases[] = {
      {8, 8, 1}, {10, 8, 1}, {11, 8, 0.5F}, {8, 5, 0.5F}, {13, 8, 0}, {0, 0, 0}, {15, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
    const glm::vec4 pixel = raster.pixel(c.x, c.y);
    EXPECT_NEAR(pixel.a, c.alpha, 1e-4F);
    // Straight colour: a half-covered pixel is still fully red, only half opaque.
    if (c.alpha > 0) expectColor(glm::vec4(glm::vec3(pixel), 1), kRed);
  }
  const engine::Sprite sprite = raster.toSprite("dot");
  ASSERT_TRUE(sprite.hasPixels());
  // Four bytes a pixel, 16 pixels a row: the alpha of (11, 8) is byte (8 * 16 + 11) * 4 + 3 = 559.
  const auto byteAt = [&](int x, int y, int c) {
    return sprite.pixels[(static_cast<std::size_t>(y) * 16 + static_cast<std::size_t>(x)) * 4 +
                         static_cast<std::size_t>(c)];
  };
  EXPECT_EQ(byteAt(11, 8, 0), 255);
  // Half of 255 is 127.5, so 128 asks for rounding; cutting off the fraction would give 127.
  EXPECT_EQ(byteAt(11, 8, 3), 128);
  EXPECT_EQ(byteAt(8, 8, 3), 255);
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(byteAt(0, 0, c), 0) << "transparent is all zero";
}

TEST(PaintRaster, LayersStackSourceOverAndRowsRunBottomToTop) {
  Raster raster(4, 3);
  raster.fill(Shape::roundedRect({0, 0}, {4, 1}, 0), kBlue);  // the bottom row only
  // Half-opaque red over opaque blue gives half of each and stays opaque. Where nothing lies
  // beneath, the colour stays pure red and only the alpha is 0.5.
  raster.fill(Shape::roundedRect({0, 0}, {2, 3}, 0), kRed, 0.5F);
  expectColor(raster.pixel(0, 0), {0.5F, 0, 0.5F, 1});
  expectColor(raster.pixel(3, 0), kBlue);
  expectColor(raster.pixel(1, 2), {1, 0, 0, 0.5F});
  expectColor(raster.pixel(3, 2), {0, 0, 0, 0});
  const engine::Sprite sprite = raster.toSprite("rows");
  EXPECT_EQ(sprite.pixels.size(), 4U * 3U * 4U);
  EXPECT_EQ(sprite.pixels[3 * 4 + 2], 255) << "the first bytes are the bottom row";
  EXPECT_EQ(sprite.pixels[(2 * 4 + 3) * 4 + 3], 0) << "the last bytes are the top row";
}

TEST(PaintRaster, EveryKindOfLayerMatchesItsCoverageAtEachPixel) {
  // Tiles settle whole blocks from one distance and soft layers interpolate; both must agree
  // with the coverage taken pixel by pixel.
  const Shape shape =
      (Shape::roundedRect({6, 5}, {50, 30}, 7) | Shape::star({40, 40}, 16, 7, 5, 0.4F)) -
      Shape::ellipse({20, 18}, {8, 4}).rotated(0.5F, {20, 18});
  // The smoothstep curve: 0 up to e0, 1 from e1, and level at both ends. With a range of -6 to 6 a
  // distance of 0 gives t = 0.5 and a result of 0.5, so a soft edge is half covered right on the
  // outline.
  const auto smooth = [](float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0F, 1.0F);
    return t * t * (3 - 2 * t);
  };
  // Each row pairs a way of painting with the coverage expected from distance alone. A stroke of
  // width 3 reaches 1.5 to each side, and the half pixel of edge makes that 2 - |d|, which is 0.5
  // at d = 1.5.
  const struct Case {
    const char* what;
    std::function<void(Raster&)> paint;
    std::function<float(float)> coverage;
    float tolerance;
  } cases[] = {
      {"fill", [&](Raster& r) { r.fill(shape, kRed); },
       [](float d) { return std::clamp(0.5F - d, 0.0F, 1.0F); }, 1e-4F},
      {"stroke", [&](Raster& r) { r.stroke(shape, 3, kRed); },
       [](float d) { return std::clamp(2.0F - std::abs(d), 0.0F, 1.0F); }, 1e-4F},
      {"narrow soft edge", [&](Raster& r) { r.soft(shape, 1.5F, kRed); },
       [&](float d) { return 1 - smooth(-1.5F, 1.5F, d); }, 1e-4F},
      // Away from the outline soft layers read interpolated distances, a shade off exact.
      {"wide soft edge", [&](Raster& r) { r.soft(shape, 6, kRed); },
       [&](float d) { return 1 - smooth(-6, 6, d); }, 0.04F},
      {"glow", [&](Raster& r) { r.glow(shape, 9, kRed); },
       [](float d) {
         // The glow is full inside the shape, where d is negative and the clamp holds it at 1.
         // Outside it falls with the square: at d = 3 the fade is 2/3 and the coverage about 0.44.
         const float fade = std::clamp(1 - d / 9, 0.0F, 1.0F);
         return fade * fade;
       },
       0.04F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new raster for each row of the table, since layers stack and an earlier one would add to
    // the alpha measured here.
    Raster raster(64, 64);
    c.paint(raster);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const float d =
            shape.distance({static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F});
        ASSERT_NEAR(raster.pixel(x, y).a, c.coverage(d), c.tolerance) << x << "," << y;
      }
    }
  }
}

TEST(PaintRaster, GradientsComeOutTheSameAlongRowsAndAcross) {
  const Paint up = Paint::linear({0, 0}, {0, 20}, kRed, kBlue);
  const Paint across = Paint::linear({0, 0}, {30, 0}, kRed, kBlue);
  for (const Paint* paint : {&up, &across}) {
    // The raster is as wide as one gradient is long and as high as the other, so neither reaches
    // its clamped ends. One changes from row to row and the other within a row.
    Raster raster(30, 20);
    raster.fillAll(*paint);
    for (int y = 0; y < 20; y += 3) {
      for (int x = 0; x < 30; x += 7) {
        expectColor(raster.pixel(x, y),
                    paint->at({static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F}));
      }
    }
  }
}

TEST(PaintRaster, AClipKeepsLayersInsideItAndAHiddenShapeOnlyLosesItsInside) {
  Raster raster(40, 20);
  raster.setClip(Shape::roundedRect({0, 0}, {20, 20}, 0));
  raster.fillAll(kRed);
  raster.setClip(std::nullopt);
  EXPECT_FLOAT_EQ(raster.pixel(5, 10).a, 1);
  EXPECT_FLOAT_EQ(raster.pixel(30, 10).a, 0) << "outside the clip";

  Raster covered(80, 60);
  // The body stops 2 short of each side, so growing it by 2 reaches the raster's edges. Pixel (40,
  // 1) has its centre 0.5 outside the body and (40, 2) 0.5 inside. Both must keep their paint,
  // because the body's own soft edge is blended over them; only the deep inside may be left out.
  const Shape body = Shape::roundedRect({2, 2}, {78, 58}, 3);
  covered.setHidden(body);
  covered.fill(body.grown(2), kBlue);
  covered.setHidden(std::nullopt);
  {
    SCOPED_TRACE("the rim around the hidden shape");
    expectColor(covered.pixel(40, 1), kBlue);
  }
  {
    SCOPED_TRACE("just inside the hidden outline");
    expectColor(covered.pixel(40, 2), kBlue);
  }
  {
    SCOPED_TRACE("deep inside, left for the body");
    expectColor(covered.pixel(40, 30), {0, 0, 0, 0});
  }
}

TEST(PaintDistanceField, FollowsAnAntialiasedOutlineToAFractionOfAPixel) {
  // A disc's coverage taken 8 x 8 times per pixel, as a rasteriser would give it.
  const int size = 48;
  // Off the pixel grid on both axes, so the outline crosses pixels at many different fractions.
  const glm::vec2 centre(23.3F, 24.6F);
  const float radius = 11.4F;
  std::vector<float> coverage(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 8; ++sy) {
        for (int sx = 0; sx < 8; ++sx) {
          // Samples sit in the middle of their cells, from 0.0625 to 0.9375 of the pixel, so the
          // count isn't biased to one side. Coverage then comes in steps of 1/64.
          const glm::vec2 p(static_cast<float>(x) + (static_cast<float>(sx) + 0.5F) / 8,
                            static_cast<float>(y) + (static_cast<float>(sy) + 0.5F) / 8);
          if (glm::length(p - centre) <= radius) ++inside;
        }
      }
      coverage[static_cast<std::size_t>(y * size + x)] = static_cast<float>(inside) / 64;
    }
  }
  const DistanceField field(size, size, coverage);
  EXPECT_EQ(field.size(), glm::vec2(size, size));
  // At the largest offset the ring has a radius of 20.4, which still lies within the grid of 48.
  // The points beyond the grid are checked apart from these.
  for (float d : {-8.0F, -3.0F, -0.5F, 0.0F, 0.5F, 2.0F, 6.0F, 9.0F}) {
    for (float a = 0; a < 6.28F; a += 0.37F) {
      // The point lies on a ray from the disc's centre, so its true distance to the outline is d
      // itself.
      const glm::vec2 p = centre + (radius + d) * glm::vec2(std::cos(a), std::sin(a));
      ASSERT_NEAR(field.at(p), d, 0.1F) << "distance " << d << " at angle " << a;
    }
  }
  // Beyond the grid the distance keeps growing.
  EXPECT_NEAR(field.at({-6, 24}), field.at({0, 24}) + 6, 1e-3F);

  // Neither grid has an outline to measure from. The answer must still be far larger than the grid
  // and have the right sign, so that blank reads as outside and solid as inside.
  const DistanceField blank(4, 4, std::vector<float>(16, 0.0F));
  const DistanceField solid(4, 4, std::vector<float>(16, 1.0F));
  EXPECT_GT(blank.at({2, 2}), 100) << "nothing to be near";
  EXPECT_LT(solid.at({2, 2}), -100);
}

TEST(PaintLettering, TextIsCentredOnItsInkAndCapitals) {
  const Lettering h("H", 120, 10);
  const glm::vec2 c(300, 200);
  const Shape shape = h.at(c);
  const float w = h.inkWidth();
  const float cap = h.capHeight();
  // With a width or height of zero the probes below would fall together on the centre and say
  // nothing, so the test stops here.
  ASSERT_GT(w, 0);
  ASSERT_GT(cap, 0);
  EXPECT_LT(shape.distance(c), 0) << "the crossbar runs through the middle";
  for (float side : {-1.0F, 1.0F}) {
    // Half the ink's width is 0.5, so 0.42 lands a little within its edge, in the stem, and 0.6
    // lands beyond it. The same two fractions of the capital height probe above and below.
    const float stem = c.x + side * w * 0.42F;
    EXPECT_LT(shape.distance({stem, c.y + cap * 0.42F}), 0) << "side " << side;
    EXPECT_LT(shape.distance({stem, c.y - cap * 0.42F}), 0) << "side " << side;
    EXPECT_GT(shape.distance({stem, c.y + cap * 0.6F}), 0) << "above the capitals";
    EXPECT_GT(shape.distance({stem, c.y - cap * 0.6F}), 0) << "below the baseline";
    EXPECT_GT(shape.distance({c.x + side * w * 0.6F, c.y}), 0) << "beside the ink";
  }
  const Lettering o("O", 120, 10);
  EXPECT_GT(o.at(c).distance(c), 0) << "the middle of an O is its hole";
}

TEST(PaintLettering, FitSetsTheCapitalHeightAndShrinksLongLines) {
  const engine::Font& font = engine::Font::standard();
  const struct Case {
    const char* text;
    float capHeight;
    float maxWidth;
  } cases[] = {{"PLAY", 40, 1000}, {"PRIVACY POLICY", 60, 300}, {"x2", 25, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const float height = Lettering::fit(c.text, c.capHeight, c.maxWidth);
    const Lettering set(c.text, height, 0);
    EXPECT_LE(font.lineWidth(c.text, height), c.maxWidth + 0.01F);
    // A line narrower than its limit had no reason to shrink, so it must have the full capital
    // height. One that fills the limit must have come out smaller than asked.
    if (font.lineWidth(c.text, height) < c.maxWidth - 0.01F) {
      EXPECT_NEAR(set.capHeight(), c.capHeight, 0.01F) << "room to spare: full height";
    } else {
      EXPECT_LT(set.capHeight(), c.capHeight) << "squeezed to the width";
    }
  }
}

}  // namespace
