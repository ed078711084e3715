#include "engine/core/MathUtil.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kTolerance = 1e-5f;

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Quaternions q and -q are the same rotation; compare what they do instead of their components.
void expectSameRotation(glm::quat actual, glm::quat expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f)
      << "actual (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z
      << ") expected (" << expected.w << ", " << expected.x << ", " << expected.y << ", "
      << expected.z << ")";
}

glm::quat aboutAxis(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

struct MoveCase {
  const char* name;
  glm::vec3 current;
  glm::vec3 target;
  float maxDistance;
  glm::vec3 expected;
};

TEST(MathUtilMoveTowards, StepsAlongTheLineByAtMostMaxDistance) {
  const std::vector<MoveCase> cases = {
      {"partial step", {0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
      {"partial step off origin", {1, 1, 1}, {1, 1, -9}, 4.0f, {1, 1, -3}},
      {"exactly in reach", {0, 0, 0}, {3, 4, 0}, 5.0f, {3, 4, 0}},
      {"beyond reach", {-2, 0, 0}, {0, 0, 0}, 100.0f, {0, 0, 0}},
      {"zero step", {1, 2, 3}, {4, 5, 6}, 0.0f, {1, 2, 3}},
      {"negative step does not back away", {1, 2, 3}, {4, 5, 6}, -2.0f, {1, 2, 3}},
      {"already there", {7, 7, 7}, {7, 7, 7}, 1.0f, {7, 7, 7}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(moveTowards(c.current, c.target, c.maxDistance), c.expected);
  }
}

TEST(MathUtilMoveTowards, LandsBitExactlyOnTargetInReach) {
  // Values that are not representable exactly, so current + delta would round off the target.
  const glm::vec3 current{0.1f, 0.2f, 0.3f};
  const glm::vec3 target{0.7f, -0.3f, 1e-3f};
  const glm::vec3 landed = moveTowards(current, target, 10.0f);
  EXPECT_EQ(landed.x, target.x);
  EXPECT_EQ(landed.y, target.y);
  EXPECT_EQ(landed.z, target.z);

  const glm::vec2 landed2 = moveTowards(glm::vec2{0.1f, 0.3f}, glm::vec2{1.7f, -0.9f}, 2.0f);
  EXPECT_EQ(landed2.x, 1.7f);
  EXPECT_EQ(landed2.y, -0.9f);
}

TEST(MathUtilMoveTowards, Vec2OverloadStepsAndClamps) {
  const glm::vec2 partial = moveTowards(glm::vec2{0, 0}, glm::vec2{-6, 8}, 5.0f);
  EXPECT_NEAR(partial.x, -3.0f, kTolerance);
  EXPECT_NEAR(partial.y, 4.0f, kTolerance);
  const glm::vec2 stayed = moveTowards(glm::vec2{1, 2}, glm::vec2{-6, 8}, -1.0f);
  EXPECT_EQ(stayed, glm::vec2(1, 2));
}

TEST(MathUtilApproximatelyEqual, UsesSquaredDistanceBelowThreshold) {
  struct Case {
    glm::vec3 offset;
    bool equal;
  };
  // 1e-10 on the squared distance is 1e-5 on the distance. The diagonal cases are within 1e-5
  // on every axis, so a per-component test would call them all equal.
  const std::vector<Case> cases = {
      {{0, 0, 0}, true},
      {{5e-6f, 0, 0}, true},
      {{0, -9e-6f, 0}, true},
      {{0, 0, 2e-5f}, false},
      {{7e-6f, 7e-6f, 0}, true},
      {{8e-6f, 8e-6f, 0}, false},
      {{6e-6f, 6e-6f, 6e-6f}, false},
      {{1, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "offset " << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
    EXPECT_EQ(approximatelyEqual(glm::vec3(0.0f), c.offset), c.equal);
    EXPECT_EQ(approximatelyEqual(c.offset, glm::vec3(0.0f)), c.equal);
  }
  // Away from the origin the same holds for the difference of two far points.
  const glm::vec3 far{10, -20, 30};
  EXPECT_TRUE(approximatelyEqual(far, far + glm::vec3(0, 0, 4e-6f)));
  EXPECT_FALSE(approximatelyEqual(far, far + glm::vec3(0, 2e-5f, 0)));
}

TEST(MathUtilEulerDegrees, SingleAxisTurnsFollowTheRightHandRule) {
  struct Case {
    glm::vec3 degrees;
    glm::vec3 input;
    glm::vec3 expected;
  };
  const std::vector<Case> cases = {
      {{0, 90, 0}, {0, 0, -1}, {-1, 0, 0}},  // yaw left: forward turns to -X
      {{90, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // pitch up: forward turns to +Y
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll: right turns to up
      {{0, -45, 0}, {0, 0, -1}, {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
      {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "degrees " << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z);
    expectNear(eulerDegrees(c.degrees) * c.input, c.expected);
  }
}

TEST(MathUtilEulerDegrees, AppliesZThenXThenY) {
  // Each case gives a different answer if its two turns are applied in the other order.
  struct Case {
    glm::vec3 degrees;
    glm::vec3 input;
    glm::vec3 expected;
  };
  const std::vector<Case> cases = {
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // x before y
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z before y
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z before x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "degrees " << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z);
    expectNear(eulerDegrees(c.degrees) * c.input, c.expected);
  }
  // A full mixed rotation is yaw * pitch * roll.
  expectSameRotation(
      eulerDegrees({30, -120, 75}),
      aboutAxis(-120, {0, 1, 0}) * aboutAxis(30, {1, 0, 0}) * aboutAxis(75, {0, 0, 1}));
}

TEST(MathUtilLookRotation, PointsMinusZAlongForwardWithUpwardY) {
  struct Case {
    glm::vec3 forward;
    glm::vec3 up;
  };
  const std::vector<Case> cases = {
      {{0, 0, -1}, {0, 1, 0}},  {{0, 0, 1}, {0, 1, 0}},   {{1, 0, 0}, {0, 1, 0}},
      {{3, -4, 12}, {0, 1, 0}}, {{-2, 5, -1}, {0, 1, 0}}, {{0.01f, -1, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}},   {{1, 1, 1}, {0, 0, -3}},  {{0, 0, -1}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "forward " << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
    const glm::quat q = lookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    expectNear(q * glm::vec3(0, 0, -1), glm::normalize(c.forward));
    // No roll: local right is level with respect to up, local up leans towards it.
    const glm::vec3 upAxis = glm::normalize(c.up);
    EXPECT_NEAR(glm::dot(q * glm::vec3(1, 0, 0), upAxis), 0.0f, kTolerance);
    EXPECT_GT(glm::dot(q * glm::vec3(0, 1, 0), upAxis), 0.0f);
  }
  expectSameRotation(lookRotation({0, 0, -1}), glm::quat(1, 0, 0, 0));
  expectSameRotation(lookRotation({1, 0, 0}), aboutAxis(-90, {0, 1, 0}));
}

TEST(MathUtilLookRotation, DegenerateInputsStaySafe) {
  expectSameRotation(lookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
  expectSameRotation(lookRotation({0, 0, 0}, {0, 0, 0}), glm::quat(1, 0, 0, 0));

  // Parallel to up: still looks along forward, and turns as a plain pitch from the identity.
  struct Case {
    glm::vec3 forward;
    glm::vec3 up;
    glm::quat expected;
  };
  const std::vector<Case> cases = {
      {{0, -1, 0}, {0, 1, 0}, aboutAxis(-90, {1, 0, 0})},
      {{0, 5, 0}, {0, 1, 0}, aboutAxis(90, {1, 0, 0})},
      {{0, 2, 0}, {0, -7, 0}, aboutAxis(90, {1, 0, 0})},
      {{1, 0, 0}, {0, 0, 0}, aboutAxis(-90, {0, 1, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "forward " << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
    const glm::quat q = lookRotation(c.forward, c.up);
    ASSERT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) &&
                std::isfinite(q.z));
    expectNear(q * glm::vec3(0, 0, -1), glm::normalize(c.forward));
    expectSameRotation(q, c.expected);
  }
  // Straight backwards along a Z up: the half turn still lands -Z on +Z.
  const glm::quat back = lookRotation({0, 0, 4}, {0, 0, 1});
  expectNear(back * glm::vec3(0, 0, -1), {0, 0, 1});
}

TEST(MathUtilNormalizedLerp, BlendsClampsAndTakesShortestPath) {
  const glm::quat from = glm::quat(1, 0, 0, 0);
  const glm::quat to = aboutAxis(90, {0, 1, 0});
  struct Case {
    const char* name;
    glm::quat b;
    float t;
    glm::quat expected;
  };
  const std::vector<Case> cases = {
      {"start", to, 0.0f, from},
      {"end", to, 1.0f, to},
      {"midway", to, 0.5f, aboutAxis(45, {0, 1, 0})},
      {"t below zero clamps", to, -3.0f, from},
      {"t above one clamps", to, 7.0f, to},
      // -to is the same rotation; the long way round would pass through a 225 degree turn.
      {"negated end midway", -to, 0.5f, aboutAxis(45, {0, 1, 0})},
      {"negated end", -to, 1.0f, to},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::quat q = normalizedLerp(from, c.b, c.t);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    expectSameRotation(q, c.expected);
  }
  // Non-unit inputs still give a unit result, and the blend is monotonic in t.
  const glm::quat quarter = normalizedLerp(from * 2.0f, to * 0.5f, 0.25f);
  EXPECT_NEAR(glm::length(quarter), 1.0f, 1e-6f);
  const float angleQuarter = glm::angle(normalizedLerp(from, to, 0.25f));
  const float angleThreeQuarters = glm::angle(normalizedLerp(from, to, 0.75f));
  EXPECT_GT(angleQuarter, 0.0f);
  EXPECT_LT(angleQuarter, glm::radians(45.0f));
  EXPECT_GT(angleThreeQuarters, glm::radians(45.0f));
  EXPECT_LT(angleThreeQuarters, glm::radians(90.0f));
}

}  // namespace
}  // namespace engine
