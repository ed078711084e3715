/*
 * Checks the table of lighter skins by index: every entry from 1 up has its expected name, is
 * opaque, and differs from the others both as an object and in look.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/materials/LighterSkins.h"

namespace {

TEST(LighterSkins, EachStoreLighterHasItsOwnNamedSkinAtItsNumber) {
  const auto skins = content::lighterSkins();
  ASSERT_EQ(skins.size(), static_cast<std::size_t>(content::kLighterSkinCount));
  ASSERT_NE(skins[0], nullptr) << "the entry no key selects is still a usable finish";

  // "Lighter<n>" in the store shows entry n.
  const std::array<const char*, 9> names{"",           "Classic Red",   "Chrome",
                                         "Gold",       "Matte Black",   "Neon Green",
                                         "Ocean Blue", "Purple Galaxy", "Pink"};
  // Starts past entry 0, which was checked above. The list of names is read at the same index, so
  // it must grow with the skins.
  for (std::size_t n = 1; n < skins.size(); ++n) {
    SCOPED_TRACE("Lighter" + std::to_string(n));
    ASSERT_NE(skins[n], nullptr);
    EXPECT_EQ(skins[n]->name, names[n]);
    EXPECT_FLOAT_EQ(skins[n]->color.a, 1.0F) << "a lighter is solid";
    for (std::size_t m = 1; m < n; ++m) {
      // Skins may share a colour or an emission, but not both.
      const bool sameLook =
          skins[n]->color == skins[m]->color && skins[n]->emission == skins[m]->emission;
      EXPECT_FALSE(sameLook) << "looks like Lighter" << m;
      EXPECT_NE(skins[n], skins[m]);
    }
  }
}

}  // namespace
