#include "platform/render/DrawBatches.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::DrawBatch;
using platform::DrawKey;

// The square's draw list: alike meshes (a row of houses' walls, the crowd's heads) go in one
// draw, a mirrored one or another material in its own, and the batches go nearest first.
TEST(DrawBatchesTest, AlikeMeshesShareADrawAndTheBatchesGoNearestFirst) {
  const int box = 0, sphere = 0, stone = 0, skin = 0;
  const std::vector<DrawKey> keys = {
      {&box, &stone, false, 30},   // 0: a house wall
      {&sphere, &skin, false, 5},  // 1: a head near the camera
      {&box, &stone, false, 12},   // 2: another wall
      {&box, &stone, true, 8},     // 3: a wall scaled inside out
      {&sphere, &skin, false, 6},  // 4: another head
      {&box, &skin, false, 50},    // 5: the same mesh in another material
      {&box, &stone, false, 40},   // 6: a third wall
  };
  std::vector<std::size_t> order;
  std::vector<DrawBatch> batches;
  platform::planDrawBatches(keys, order, batches);

  ASSERT_EQ(order.size(), keys.size());
  struct Expected {
    float depth;
    std::vector<std::size_t> members;
  };
  const Expected expected[] = {{5, {1, 4}}, {8, {3}}, {12, {0, 2, 6}}, {50, {5}}};
  ASSERT_EQ(batches.size(), std::size(expected));
  for (std::size_t b = 0; b < batches.size(); ++b) {
    EXPECT_EQ(batches[b].depth, expected[b].depth) << "batch " << b;
    std::vector<std::size_t> members(
        order.begin() + static_cast<long>(batches[b].first),
        order.begin() + static_cast<long>(batches[b].first + batches[b].count));
    EXPECT_EQ(members, expected[b].members) << "batch " << b << ": in their collected order";
  }

  platform::planDrawBatches({}, order, batches);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(batches.empty());
}

}  // namespace
