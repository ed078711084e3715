#include "platform/render/CasterStillness.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using platform::CasterStillness;

// The kept shadow map is redrawn exactly when its signature changes: so it must change when a
// caster comes, starts or stops moving or goes away, and hold while nothing does.
TEST(CasterStillnessTest,
     ANewCasterIsStillAMovedOneAfterItsFramesInPlaceAndTheSignatureFollowsTheSet) {
  CasterStillness stillness;
  const int house = 0, cheerer = 0;
  const glm::mat4 at(1);
  auto frame = [&](const glm::mat4& cheererAt, bool withCheerer) {
    stillness.beginFrame();
    const bool houseStill = stillness.note(&house, at);
    const bool cheererStill = withCheerer && stillness.note(&cheerer, cheererAt);
    stillness.endFrame();
    return std::pair{houseStill, cheererStill};
  };
  // What has just appeared is taken as still: a scene that loads is kept in one drawing.
  EXPECT_EQ(frame(at, true), std::pair(true, true));
  const std::uint64_t both = stillness.stillSignature();
  EXPECT_NE(both, 0U);
  for (int i = 0; i < CasterStillness::kStillFrames + 1; ++i) {
    EXPECT_EQ(frame(at, true), std::pair(true, true)) << "frame " << i;
    EXPECT_EQ(stillness.stillSignature(), both) << "nothing moved";
  }

  const glm::mat4 jumped = glm::translate(at, glm::vec3(0, 0.2F, 0));
  EXPECT_EQ(frame(jumped, true), std::pair(true, false));
  const std::uint64_t houseOnly = stillness.stillSignature();
  EXPECT_NE(houseOnly, both);
  EXPECT_NE(houseOnly, 0U);
  for (int i = 0; i < CasterStillness::kStillFrames - 1; ++i)
    frame(jumped, true);
  EXPECT_EQ(stillness.stillSignature(), houseOnly);
  EXPECT_EQ(frame(jumped, true), std::pair(true, true)) << "still again where it landed";
  EXPECT_EQ(stillness.stillSignature(), both);

  EXPECT_EQ(frame(jumped, false), std::pair(true, false));
  EXPECT_EQ(stillness.stillSignature(), houseOnly) << "a caster that went is out of the set";
  EXPECT_EQ(frame(jumped, true), std::pair(true, true)) << "one that comes back is new again";
  EXPECT_EQ(stillness.stillSignature(), both);
}

}  // namespace
