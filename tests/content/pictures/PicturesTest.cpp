/*
 * Checks the game's pictures as they are asked for by name and size. One call paints a sprite at
 * once; the other hands out a shared sprite that stays empty until its pixels are first wanted.
 * The tests look at the bytes themselves, then at the cache, the fault for an unknown name, and
 * the agreement between the painters, the list of names and the images the built scenes show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/pictures/PictureNames.h"
#include "content/pictures/Pictures.h"
#include "content/scene/SceneKit.h"
#include "content/templates/Templates.h"
#include "engine/EngineFixture.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using content::PictureInfo;

// Alpha is the last of four bytes: at width 10 the pixel (3, 2) has it at (2 * 10 + 3) * 4 + 3 =
// 95. Nothing is range-checked, so the caller must first make sure the sprite has its pixels and
// the point lies in it.
std::uint8_t alphaAt(const engine::Sprite& sprite, int x, int y) {
  return sprite.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.width) +
                        static_cast<std::size_t>(x)) *
                           4 +
                       3];
}

// How colourful the visible pixels are on average: 0 for greys, 1 for pure hues.
double saturation(const engine::Sprite& sprite) {
  // Both totals are weighted by alpha, so faint edge pixels count for little and clear ones for
  // nothing.
  double sum = 0;
  double weight = 0;
  for (std::size_t i = 0; i < sprite.pixels.size(); i += 4) {
    // The spread of the three channels over the largest: (200, 100, 50) gives 150 / 200 = 0.75,
    // and equal channels give 0.
    const auto [low, high] =
        std::minmax({sprite.pixels[i], sprite.pixels[i + 1], sprite.pixels[i + 2]});
    const double a = sprite.pixels[i + 3] / 255.0;
    // Black has no largest channel to divide by. It adds nothing to the sum but keeps its weight,
    // so it counts as grey.
    if (high > 0) sum += a * (high - low) / static_cast<double>(high);
    weight += a;
  }
  // A fully clear sprite has no weight, and reads as 0 instead of dividing by zero.
  return weight > 0 ? sum / weight : 0;
}

// Checks one picture came out whole: its size, more than one colour, and corners as its
// shape has them.
void expectWhole(const engine::Sprite& sprite, const std::string& name, int width, int height,
                 bool fillsFrame) {
  SCOPED_TRACE(name + " at " + std::to_string(width) + "x" + std::to_string(height));
  EXPECT_EQ(sprite.name, name);
  // These assertions guard the indexing below. In a helper they leave only the helper, so the
  // calling test carries on with its next picture.
  ASSERT_EQ(sprite.width, width);
  ASSERT_EQ(sprite.height, height);
  ASSERT_TRUE(sprite.hasPixels());  // paints a cached picture on first use
  // Three different pixel values are enough, so the loop stops there. Clear pixels count as one of
  // them: a flat shape on a clear ground has two and fails.
  std::set<std::uint32_t> colours;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < sprite.pixels.size() && colours.size() < 3; i += 4) {
    // The first byte is widened before its shift, since as a plain int a value of 128 or more
    // would be pushed into the sign bit.
    colours.insert(static_cast<std::uint32_t>(sprite.pixels[i]) << 24 | sprite.pixels[i + 1] << 16 |
                   sprite.pixels[i + 2] << 8 | sprite.pixels[i + 3]);
  }
  for (std::size_t i = 3; i < sprite.pixels.size(); i += 4)
    shown += sprite.pixels[i] > 0 ? 1 : 0;
  EXPECT_GT(colours.size(), 2U) << "not one flat colour";
  // More than one pixel in twenty must be visible: for 100 by 100 that is 40000 bytes, 10000
  // pixels, and so over 500.
  EXPECT_GT(shown, sprite.pixels.size() / 4 / 20) << "something to see";
  for (const auto& [x, y] :
       {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
    // A picture that fills its frame must be opaque right into the corners, and any other must
    // leave them fully clear. Values between the two fail either way.
    if (fillsFrame) {
      EXPECT_EQ(alphaAt(sprite, x, y), 255) << "corner " << x << "," << y;
    } else {
      EXPECT_EQ(alphaAt(sprite, x, y), 0) << "corner " << x << "," << y;
    }
  }
}

TEST(Pictures, EveryKnownPictureIsWholeRepeatableAndItsOwn) {
  const std::vector<PictureInfo> known = content::knownPictures();
  // Held here: the loading screen's pictures are kept only while someone holds them.
  std::map<std::pair<int, int>,
           std::vector<std::pair<std::string, std::shared_ptr<const engine::Sprite>>>>
      bySize;
  for (const PictureInfo& info : known) {
    EXPECT_TRUE(content::isKnownPicture(info.name)) << info.name;
    const auto shared = content::paintedPicture(info.name, info.width, info.height);
    ASSERT_NE(shared, nullptr) << info.name;
    expectWhole(*shared, info.name, info.width, info.height, info.fillsFrame);
    // Painting afresh must give the same bytes as the shared copy, so a painter can't depend on
    // chance or on what was painted before it.
    EXPECT_EQ(content::paintPicture(info.name, info.width, info.height).pixels, shared->rgba())
        << info.name << " painted again";
    // Grouped by size because only pictures of one size can be confused; different byte counts
    // would make the comparison pass by themselves.
    bySize[{info.width, info.height}].emplace_back(info.name, shared);
  }
  // A painter that ignores which picture it paints shows up as two equal pictures.
  for (const auto& [size, group] : bySize) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      for (std::size_t j = i + 1; j < group.size(); ++j) {
        // Reads the pixels directly, which works because the loop above has already had each one
        // painted. Two unpainted sprites would both be empty and count as equal.
        EXPECT_NE(group[i].second->pixels, group[j].second->pixels)
            << group[i].first << " and " << group[j].first;
      }
    }
  }
}

TEST(Pictures, EveryKnownPictureFitsOddSizes) {
  const struct Size {
    int width, height;
    bool roomToShow;  // big enough that something must show
  } sizes[] = {{37, 23, true}, {23, 61, true}, {1, 1, false}, {300, 2, false}, {2, 300, false}};
  for (const PictureInfo& info : content::knownPictures()) {
    for (const Size& size : sizes) {
      SCOPED_TRACE(info.name + " at " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
      const engine::Sprite sprite = content::paintPicture(info.name, size.width, size.height);
      // The buffer must match the size exactly, however thin: 37 by 23 is 851 pixels and 3404
      // bytes. The tiny sizes are held to this alone, as they may come out blank.
      ASSERT_EQ(sprite.pixels.size(), static_cast<std::size_t>(size.width) * size.height * 4);
      if (size.roomToShow) {
        EXPECT_TRUE(std::any_of(sprite.pixels.begin(), sprite.pixels.end(),
                                [](std::uint8_t b) { return b != 0; }));
      }
    }
  }
}

TEST(Pictures, TheCacheSharesOnePictureForEachNameAndSize) {
  // Nothing is painted until the pixels are asked for, and then once.
  const auto fresh = content::paintedPicture("coin", 91, 77);
  EXPECT_TRUE(fresh->pixels.empty());
  ASSERT_TRUE(fresh->hasPixels());
  // The address of the bytes is kept, not their values: an equal address later shows that the same
  // buffer is shared, where equal values could also come from a second painting.
  const std::uint8_t* painted = fresh->rgba().data();
  EXPECT_EQ(content::paintedPicture("coin", 91, 77)->rgba().data(), painted);

  // From here on the pointers themselves are compared. The same name and size give one object; a
  // change in either gives another.
  const auto coin = content::paintedPicture("coin", 110, 110);
  EXPECT_EQ(content::paintedPicture("coin", 110, 110), coin);
  const auto small = content::paintedPicture("coin", 90, 90);
  EXPECT_NE(small, coin);
  EXPECT_EQ(small->width, 90);
  EXPECT_NE(content::paintedPicture("alert", 110, 110), coin);

  // A zero or negative side is no fault: the caller still gets a sprite with its name and width,
  // only without pixels.
  for (const auto& [w, h] : {std::pair{0, 50}, {50, -1}}) {
    const auto bare = content::paintedPicture("coin", w, h);
    EXPECT_EQ(bare->name, "coin");
    EXPECT_EQ(bare->width, w);
    EXPECT_FALSE(bare->hasPixels()) << "no size, no pixels: a flat tint";
  }
}

// A scene asking for a picture nobody paints: the fault names it, and stops the scene's build.
TEST(Pictures, AnUnknownNameIsAConfigurationFaultNamingIt) {
  EXPECT_FALSE(content::isKnownPicture("no such picture"));
  enginetest::EngineHarness harness;
  engine::Engine& engine = harness.engine();
  bool builtPastIt = false;
  // The builder keeps a reference to a local flag, so it must run before this test returns. The
  // flag is set after the bad image is asked for, and so stays false if the fault cuts the build
  // short.
  engine.scenes().add("Misspelt", 7, [&builtPastIt](engine::Engine& building) {
    engine::SceneObject& canvas = content::kit::object(building, "Canvas");
    canvas.addComponent<engine::Canvas>();
    content::kit::image(building, "Play", canvas, {0, 0}, {460, 170},
                        content::kit::picture("no such picture", 460, 170));
    builtPastIt = true;
  });
  // The load stays outside the try block because the scene is built in the following step, and
  // that is where the fault has to come out.
  engine.scenes().load(7);
  try {
    harness.step();
    // Reached only when the step returns normally, which means that no fault was raised.
    ADD_FAILURE() << "the scene was built";
  } catch (const engine::ConfigurationFault& fault) {
    // The quotes are part of the search, so the message has to quote the name as it was given.
    EXPECT_NE(std::string(fault.what()).find("\"no such picture\""), std::string::npos)
        << fault.what();
  }
  EXPECT_FALSE(builtPastIt);
  EXPECT_THROW(content::paintPicture("no such picture", 10, 10), engine::ConfigurationFault);
}

// The list of names and the painters agree both ways: every name listed is painted, and every
// painter's name is listed (or is one of the numbered series).
TEST(Pictures, TheListOfNamesAndThePaintersAgree) {
  std::set<std::string> listed;
// FS_PICTURES applies the macro it is given to each of its entries. Only the name is used here;
// the constant is dropped.
#define FS_LIST_PICTURE(constant, name) listed.insert(name);
  FS_PICTURES(FS_LIST_PICTURE)
#undef FS_LIST_PICTURE
  for (int n = 1; n <= content::pic::kThemePreviews; ++n)
    listed.insert(content::pic::theme(n));
  // Previews are counted from 1 up to and including their number, while the cards below start at 0
  // and stop before theirs. Mixing the two up would lose one name and add a false one.
  for (int n = 1; n <= content::pic::kLighterPreviews; ++n)
    listed.insert(content::pic::lighter(n));
  for (int n = content::pic::kFirstMultiplier; n <= content::pic::kLastMultiplier; ++n)
    listed.insert(content::pic::multiplier(n));
  for (int n = 0; n < content::pic::kCards; ++n)
    listed.insert(content::pic::card(n));
  std::set<std::string> painted;
  // The insertion reports false for a name that is already there, so a duplicate is caught here;
  // the set alone would swallow it.
  for (const content::PictureInfo& info : content::knownPictures())
    EXPECT_TRUE(painted.insert(info.name).second) << info.name << " is painted twice";
  EXPECT_EQ(painted, listed);
}

TEST(Pictures, EveryNameTheGameUsesHasAPainter) {
  // Written out as plain text and not taken from the shared constants, so a name changed in both
  // the list and the painters still fails here.
  std::vector<std::string> names = {"AWESOME!",
                                    "BOOM!",
                                    "SUPER!",
                                    "WOW!",
                                    "alert",
                                    "claim",
                                    "coin counter",
                                    "coin",
                                    "grinning",
                                    "star eyes",
                                    "party",
                                    "laughing",
                                    "hand",
                                    "swipe",
                                    "haptics on",
                                    "haptics off",
                                    "music on",
                                    "music off",
                                    "sound on",
                                    "sound off",
                                    "home",
                                    "settings",
                                    "store",
                                    "store background",
                                    "no thanks",
                                    "play",
                                    "round button",
                                    "zoom in",
                                    "zoom out",
                                    "settings panel",
                                    "themes on",
                                    "themes off",
                                    "lighters on",
                                    "lighters off",
                                    "title",
                                    "2",
                                    "3",
                                    "4",
                                    "5",
                                    "buy",
                                    "watch video",
                                    "select",
                                    "selected",
                                    "store card",
                                    "page dot",
                                    "page dot selected",
                                    "previous",
                                    "next",
                                    "back",
                                    "close",
                                    "daily reward",
                                    "daily popup",
                                    "claim now",
                                    "loading background",
                                    "loading bar frame",
                                    "loading bar",
                                    "no internet",
                                    "not enough coins",
                                    "ad card",
                                    "skip",
                                    "banner",
                                    "notice",
                                    "privacy policy",
                                    "free play",
                                    "chain on",
                                    "chain off",
                                    "minus",
                                    "plus",
                                    "save",
                                    "load",
                                    "tray heading",
                                    "shows panel",
                                    "show slot"};
  // Themes and lighters are numbered from 1 and cards from 0, so the last card is "card 51".
  for (int n = 1; n <= 9; ++n)
    names.push_back("theme " + std::to_string(n));
  for (int n = 1; n <= 8; ++n)
    names.push_back("lighter " + std::to_string(n));
  for (int n = 0; n < 52; ++n)
    names.push_back("card " + std::to_string(n));
  for (const std::string& name : names)
    EXPECT_TRUE(content::isKnownPicture(name)) << name;
}

TEST(Pictures, SwitchedOffTogglesAreGreyer) {
  // The lit state comes first in each pair and the dimmed one second; swapping them would turn the
  // comparison round.
  const std::pair<const char*, const char*> pairs[] = {{"sound on", "sound off"},
                                                       {"music on", "music off"},
                                                       {"haptics on", "haptics off"},
                                                       {"chain on", "chain off"},
                                                       {"page dot selected", "page dot"}};
  for (const auto& [on, off] : pairs) {
    SCOPED_TRACE(off);
    const double lit = saturation(content::paintPicture(on, 160, 160));
    const double dim = saturation(content::paintPicture(off, 160, 160));
    // The dimmed picture must have less than 60 percent of the colour: at 0.5 lit it must be under
    // 0.3. A lit picture without any colour fails too, as nothing can be below 0.
    EXPECT_LT(dim, lit * 0.6);
  }
}

TEST(Pictures, EveryPictureTheScenesShowHasItsOwnPainter) {
  enginetest::EngineHarness harness;
  engine::Engine& engine = harness.engine();
  content::registerAll(engine);
  engine.scenes().load(content::kLoadingSceneBuildIndex);
  harness.step(2);
  engine.scenes().load(content::kGameSceneBuildIndex);
  harness.step(2);
  // These are built from their templates by hand, so that their images join those of the scene in
  // the search below.
  for (std::string_view path :
       {content::templates::kCoin, content::templates::kNoInternet,
        content::templates::kNoEnoughCoin, content::templates::kVideoNotReady}) {
    engine.instantiate(path);
  }
  std::set<std::string> names;
  for (engine::Component* component : engine.world().componentsOf<engine::Image>()) {
    const auto& sprite = static_cast<engine::Image*>(component)->sprite();
    // Images without a sprite are passed over. The insertion also marks a name as seen, so each is
    // checked once, at the size of the first image that shows it.
    if (!sprite || !names.insert(sprite->name).second) continue;
    EXPECT_TRUE(content::isKnownPicture(sprite->name)) << sprite->name;
    EXPECT_TRUE(sprite->hasPixels()) << sprite->name << " comes out painted at its size";
  }
  // Without this an empty scene would pass, since the loop above would have nothing to check.
  EXPECT_GT(names.size(), 40U) << "the scenes were built";
}

}  // namespace
