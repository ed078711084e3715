/*
 * Checks a window's remembered placement in three ways: as lines of key=value text, as a file
 * beside the preference store, and as a rectangle held against the desktop's screens. Reading is
 * strict, so text or a file that is not a proper placement gives no value instead of a partly
 * filled one.
 */
#include "platform/window/WindowPlacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace {

using platform::DesktopRect;
using platform::WindowPlacement;

TEST(WindowPlacementTest, WhatIsWrittenReadsBackAndAnythingElseGivesTheDefault) {
  // A negative x is valid, as a screen may lie left of the origin; a negative width is refused
  // further down.
  const WindowPlacement placed{{-40, 25, 600, 1000}, true, std::nullopt};
  const auto back = WindowPlacement::parse(placed.format());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rect.x, -40);
  EXPECT_EQ(back->rect.y, 25);
  EXPECT_EQ(back->rect.width, 600);
  EXPECT_EQ(back->rect.height, 1000);
  EXPECT_TRUE(back->fullScreen);
  // Blanks around keys and values, a carriage return at a line's end and lines starting with # are
  // all accepted, and quality may be missing.
  EXPECT_TRUE(WindowPlacement::parse(" x = 1\r\n# a note\ny=2\nwidth=3\nheight=4\nfullscreen=0\n"));
  EXPECT_FALSE(back->quality) << "none was held";

  // The level the view last held, where there is one, and a file of before it still reads.
  for (platform::QualityLevel level : {platform::QualityLevel::Low, platform::QualityLevel::Medium,
                                       platform::QualityLevel::High}) {
    WindowPlacement held = placed;
    held.quality = level;
    const auto read = WindowPlacement::parse(held.format());
    ASSERT_TRUE(read.has_value()) << held.format();
    EXPECT_EQ(read->quality, level);
    EXPECT_EQ(read->rect.width, 600);
  }

  // In order: no text, fullscreen missing, x given twice, fullscreen neither 0 nor 1, a negative
  // width, a width too large, letters after a number, an unknown key, a line without an equals
  // sign, an unknown quality, an empty one, quality given twice, and binary bytes.
  for (const char* bad :
       {"", "x=1\ny=2\nwidth=3\nheight=4\n", "x=1\ny=2\nwidth=3\nheight=4\nfullscreen=0\nx=5\n",
        "x=1\ny=2\nwidth=3\nheight=4\nfullscreen=2\n",
        "x=1\ny=2\nwidth=-3\nheight=4\nfullscreen=0\n",
        "x=1\ny=2\nwidth=99999999\nheight=4\nfullscreen=0\n",
        "x=1\ny=2\nwidth=3px\nheight=4\nfullscreen=0\n",
        "x=1\ny=2\nwidth=3\nheight=4\nfullscreen=0\ncolour=red\n",
        "x 1\ny=2\nwidth=3\nheight=4\nfullscreen=0\n",
        "x=1\ny=2\nwidth=3\nheight=4\nfullscreen=0\nquality=ultra\n",
        "x=1\ny=2\nwidth=3\nheight=4\nfullscreen=0\nquality=\n",
        "x=1\ny=2\nwidth=3\nheight=4\nfullscreen=0\nquality=low\nquality=high\n",
        "\x7f\x45LF\x02\x01"}) {
    EXPECT_FALSE(WindowPlacement::parse(bad).has_value()) << bad;
  }
}

TEST(WindowPlacementTest, SavedOwnerOnlyAndReadFromBesideTheStore) {
  testsupport::TemporaryDirectory dir{"firecracker-window-file"};
  const auto path = WindowPlacement::pathBeside(dir / "prefs.sqlite3");
  EXPECT_EQ(path, dir / "window.ini");
  EXPECT_FALSE(WindowPlacement::load(path).has_value()) << "no file";
  WindowPlacement{{10, 20, 300, 400}, false, std::nullopt}.save(path);
  const auto back = WindowPlacement::load(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rect.width, 300);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits, leaving read and write for the owner and nothing for
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".new"));
  std::ofstream(path) << std::string(10000, 'x');
  EXPECT_FALSE(WindowPlacement::load(path).has_value()) << "a large file is not one of ours";
}

TEST(WindowPlacementTest, APlaceCountsAsOnAScreenWhileACornerOfItCanBeGrabbed) {
  // The second screen covers x from 1920 up to 3000 and y from -200 up to 1720, with y growing
  // downwards.
  const std::vector<DesktopRect> screens{{0, 0, 1920, 1080}, {1920, -200, 1080, 1920}};
  struct Case {
    const char* what;
    DesktopRect rect;
    bool fits;
  };
  // The limit is 64 pixels: a window at x 2937 shows 3000 - 2937 = 63 and is refused, while one at
  // 2936 shows 64 and fits. A window smaller than that cannot show so much, so the 2 x 3 one fits
  // when it lies wholly inside.
  const Case cases[] = {
      {"inside the first", {100, 100, 540, 960}, true},
      {"on the second, above the first's top", {2000, -150, 540, 960}, true},
      {"across both", {1700, 100, 540, 960}, true},
      {"63 pixels left on the second's right edge", {3000 - 63, 0, 540, 960}, false},
      {"64 pixels left on the second's right edge", {3000 - 64, 0, 540, 960}, true},
      {"above every screen", {100, -2000, 540, 960}, false},
      {"where a screen was unplugged", {-2000, 0, 540, 960}, false},
      {"a tiny window inside", {5, 5, 2, 3}, true},
      {"a tiny window just beyond the last", {3000, 5, 2, 3}, false},
  };
  for (const Case& c : cases) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((WindowPlacement{c.rect, false, std::nullopt}.fitsOn(screens)), c.fits) << c.what;
  }
  EXPECT_FALSE((WindowPlacement{{0, 0, 10, 10}, false, std::nullopt}.fitsOn({})))
      << "no screen at all";
}

}  // namespace
