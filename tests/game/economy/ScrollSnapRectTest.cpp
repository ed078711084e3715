/*
 * Tests how a pager on a scroll view lays out its pages, chooses the page a drag ends on, glides
 * there, marks the current page's icon and opens on a stored selection. A test describes a panel
 * in a Layout, PanelScene builds it and runs the first frame, and the test then clicks, taps,
 * drags or reopens the panel. A glide advances as frames are stepped, so settle() comes before a
 * check of the resting position. Expected positions come from the pager's own page table, which
 * the layout test pins to literal numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTestScene.h"
#include "game/economy/ScrollSnapRect1.h"
#include "game/economy/ScrollSnapRect2.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using engine::LogLevel;
using game::ScrollSnapRect1;
using game::ScrollSnapRect2;
using Picture = game::ScrollSnapRect::Picture;
using Pictures = std::vector<Picture>;

// Bounds the loops that wait for a glide, so one that does not end gives a failed check instead of
// a hang. It amounts to ten seconds at 60 frames per second, while a 720-unit glide at rate 10
// takes about 40 frames.
constexpr int kFrameCap = 600;
constexpr std::string_view kDirectionWarning =
    "Confusing setting of horizontal/vertical direction. Default set to horizontal.";
constexpr std::string_view kIconCountWarning =
    "Different count of pages and selection icons - will not show page selection";

// Runs the page layout on its own, to see where it first puts the content.
template <class Pager>
class Probed : public Pager {
 public:
  // The base class is a template parameter, so without this-> the compiler would not look for
  // SetPagePositions there.
  void placePages() { this->SetPagePositions(); }
};

// The defaults give three pages with three matching icons, a set-up that logs no warning, so a
// test changes just the fields it is about. Changing pages without icons brings on the icon count
// warning.
struct Layout {
  glm::vec2 viewport{720, 1000};
  int pages = 3;
  bool horizontal = true;
  bool vertical = false;
  bool content = true;
  int icons = 3;  // -1: no icon row
  // Index of the icon built without an Image; -1 equals no index, so each icon gets one.
  int iconWithoutImage = -1;
  bool sprites = true;
  int startingPage = 0;
  float decelerationRate = 10;
  // Empty leaves the preference unset.
  std::string storedTheme;
};

// A store panel on its own canvas after its first frame: the pager's viewport (an image, so
// that drags on it reach the pager) with one page per child of its content, a row of icons and
// the previous and next buttons.
template <class Pager = ScrollSnapRect1>
struct PanelScene : uitest::UiScene {
  // The two sizes differ from each other and from the 10 by 10 icons, so an icon's size shows
  // which picture it was last fitted to. Checks compare these shared pointers, not the names.
  Picture selected = picture("selected", 40);
  Picture unselected = picture("unselected", 20);
  engine::SceneObject* panel = nullptr;
  engine::ScrollView* scroll = nullptr;
  Probed<Pager>* pager = nullptr;
  engine::RectTransform* content = nullptr;
  std::vector<engine::SceneObject*> pageObjects;
  std::vector<engine::SceneObject*> icons;
  engine::Button* prev = nullptr;
  engine::Button* next = nullptr;

  explicit PanelScene(const Layout& layout = {}) {
    // Stored before the pager exists, because the first opening already picks its page from it.
    if (!layout.storedTheme.empty())
      engine.prefs().setString(game::keys::CurrentTheme, layout.storedTheme);
    {
      engine::World::BuildScope scope(engine.world());
      engine::SceneObject& root = canvas("StoreCanvas");
      panel = &rect("Panel", root, {0, 0}, {1000, 1400});
      engine::SceneObject& view = image("Scroll", *panel, {0, 0}, layout.viewport);
      scroll = &view.addComponent<engine::ScrollView>();
      scroll->setHorizontal(layout.horizontal);
      scroll->setVertical(layout.vertical);
      // The pager's fields are filled in after addComponent but inside the build scope. Set-up has
      // to see them, since the first frame already shows the configured page and icons.
      pager = &view.addComponent<Probed<Pager>>();
      engine::SceneObject& inner = rect("Content", view, {0, 0}, {100, 100});
      content = inner.getComponent<engine::RectTransform>();
      // The content object is built either way; without this call the scroll view has no link to
      // it, which is the state DoesNothingWithoutContent needs.
      if (layout.content) scroll->setContent(content);
      for (int i = 0; i < layout.pages; ++i)
        pageObjects.push_back(&image("Page" + std::to_string(i), inner, {0, 0}, layout.viewport));

      if (layout.icons >= 0) {
        engine::SceneObject& row = rect("Icons", *panel, {0, -600}, {300, 40});
        for (int i = 0; i < layout.icons; ++i) {
          const std::string name = "Icon" + std::to_string(i);
          const glm::vec2 at{50.0F * static_cast<float>(i), 0};
          icons.push_back(i == layout.iconWithoutImage ? &rect(name, row, at, {10, 10})
                                                       : &image(name, row, at, {10, 10}));
        }
        pager->pageSelectionIcons = &row;
      }
      prev = &button("Prev", *panel, {-450, -600}, {80, 80});
      next = &button("Next", *panel, {450, -600}, {80, 80});
      pager->prevButton = &prev->object();
      pager->nextButton = &next->object();
      if (layout.sprites) {
        pager->selectedPage = selected;
        pager->unselectedPage = unselected;
      }
      pager->startingPage = layout.startingPage;
      pager->decelerationRate = layout.decelerationRate;
    }
    // After this frame the pages are placed and the content rests on its opening page, so tests
    // can act at once.
    harness.step();
  }

  static Picture picture(const std::string& name, int size) {
    auto made = std::make_shared<engine::Sprite>();
    made->name = name;
    made->width = made->height = size;
    return made;
  }

  glm::vec2 position() const { return content->anchoredPosition(); }
  // Gives the content position that centres a page, not the page's own position: for three pages
  // 720 wide these are 720, 0 and -720. An index out of range throws, as it would for a pager
  // without content.
  glm::vec2 pageAt(int index) const {
    return pager->pagePositions().at(static_cast<std::size_t>(index));
  }
  engine::Image* icon(std::size_t index) const {
    return icons[index]->getComponent<engine::Image>();
  }
  // A null entry means either that the icon has no Image or that its Image was not given a
  // picture. The tests use the second meaning to tell untouched icons from unselected ones.
  Pictures iconSprites() const {
    Pictures sprites;
    for (std::size_t i = 0; i < icons.size(); ++i)
      sprites.push_back(icon(i) != nullptr ? icon(i)->sprite() : nullptr);
    return sprites;
  }
  std::vector<glm::vec2> iconSizes() const {
    std::vector<glm::vec2> sizes;
    for (engine::SceneObject* each : icons)
      sizes.push_back(each->getComponent<engine::RectTransform>()->sizeDelta());
    return sizes;
  }

  // The state is checked before each step, so a pager already at rest uses up no frame.
  void settle() {
    for (int i = 0; i < kFrameCap && pager->isGliding(); ++i)
      harness.step();
    EXPECT_FALSE(pager->isGliding()) << "the glide comes to rest";
  }
  // The pager picks its page again during setActive(true), with no frame needed afterwards.
  void reopen() {
    panel->setActive(false);
    panel->setActive(true);
  }

  // A leftward swipe through the event system: past the drag threshold, one unit more for the
  // pager's first move, then `distance` more, released `frames` frames after the first move.
  // Answers how the panel looked just before the release.
  struct Look {
    glm::vec2 position;
    Pictures icons;
  };
  // The look is copied before release(), since the release picks the page to settle on. The finger
  // travels 21 + distance in all, so a distance of 150 takes it to -171.
  Look swipe(float distance, int frames) {
    press({0, 0});
    dragTo({-20, 0}, 1);
    dragTo({-21, 0}, 1);
    dragTo({-21 - distance, 0}, frames - 1);
    Look before{position(), iconSprites()};
    release();
    return before;
  }

  // The pager's own drag events with the content placed by hand: the first move finds it at
  // `from`; `frames` frames later the drag ends with it at `to`.
  void dragByHand(glm::vec2 from, glm::vec2 to, int frames) {
    // An empty event will do because the pager measures the content's position, not the pointer's.
    // The scroll view gets none of these calls, so the content stays where it is put while the
    // frames pass. onDrag must come after the placement at `from`, as the length and time of the
    // drag count from that first move.
    const engine::PointerEventData data;
    pager->onBeginDrag(data);
    content->setAnchoredPosition(from);
    pager->onDrag(data);
    harness.step(frames);
    content->setAnchoredPosition(to);
    pager->onEndDrag(data);
  }
};

TEST(ScrollSnapRectTest, LaysThePagesOutOneViewportApart) {
  struct Case {
    const char* what;
    glm::vec2 viewport;
    int pages;
    bool vertical;
    glm::vec2 containerSize;
    glm::vec2 firstPlacement;
    std::vector<glm::vec2> pagesAt;
    int limit;
  };
  // The page size is cut to a whole number first, and halves are then taken in whole numbers. For
  // two pages 719.6 wide the size is 719, the container 2 * 719 = 1438, its half 719 and half a
  // page 359, so the pages stand at 359 - 719 = -360 and 719 + 359 - 719 = 359. Vertical paging
  // flips the sign, which puts page 0 at the top.
  const Case cases[] = {
      {"720 wide, three pages",
       {720, 1000},
       3,
       false,
       {2160, 0},
       {1080, 0},
       {{-720, 0}, {0, 0}, {720, 0}},
       720},
      {"719.6 wide truncates to 719",
       {719.6F, 1000},
       3,
       false,
       {2157, 0},
       {1078, 0},
       {{-719, 0}, {0, 0}, {719, 0}},
       719},
      {"719.6 wide, two pages: halves truncate too",
       {719.6F, 1000},
       2,
       false,
       {1438, 0},
       {719, 0},
       {{-360, 0}, {359, 0}},
       719},
      {"720 high, three pages from the top",
       {1000, 720},
       3,
       true,
       {0, 2160},
       {0, 1080},
       {{0, 720}, {0, 0}, {0, -720}},
       720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout layout;
    layout.viewport = c.viewport;
    layout.pages = layout.icons = c.pages;
    layout.horizontal = !c.vertical;
    layout.vertical = c.vertical;
    layout.startingPage = 1;
    PanelScene<> scene(layout);

    EXPECT_EQ(scene.content->sizeDelta(), c.containerSize);
    EXPECT_EQ(scene.pager->fastSwipeThresholdMaxLimit(), c.limit);
    ASSERT_EQ(scene.pager->pagePositions().size(), c.pagesAt.size());
    for (std::size_t i = 0; i < c.pagesAt.size(); ++i) {
      EXPECT_EQ(scene.pageObjects[i]->getComponent<engine::RectTransform>()->anchoredPosition(),
                c.pagesAt[i]);
      EXPECT_EQ(scene.pageAt(static_cast<int>(i)), -c.pagesAt[i])
          << "the content centres page " << i;
    }
    EXPECT_EQ(scene.position(), -c.pagesAt[1]) << "already on the starting page";
    EXPECT_FALSE(scene.pager->isGliding());

    // Comes last because it moves the content off its page, to half the container's length: 2160 /
    // 2 = 1080 in the first case.
    scene.pager->placePages();
    EXPECT_EQ(scene.position(), c.firstPlacement);
  }
}

TEST(ScrollSnapRectTest, PagesHorizontallyUnlessTheScrollViewScrollsOnlyVertically) {
  struct Case {
    bool horizontal;
    bool vertical;
    bool pagesHorizontally;
    bool warns;
  };
  for (const Case c : {Case{true, false, true, false}, Case{false, true, false, false},
                       Case{true, true, true, true}, Case{false, false, true, true}}) {
    SCOPED_TRACE(testing::Message() << "scrolls " << c.horizontal << c.vertical);
    Layout layout;
    layout.viewport = {720, 720};
    layout.horizontal = c.horizontal;
    layout.vertical = c.vertical;
    PanelScene<> scene(layout);
    EXPECT_EQ(scene.pager->horizontalPaging(), c.pagesHorizontally);
    EXPECT_EQ(scene.pageAt(2).x != 0, c.pagesHorizontally);
    EXPECT_EQ(scene.engine.log().contains(LogLevel::Warning, kDirectionWarning), c.warns);
    // The exact count shows that the warning is logged once and that no other joins it.
    EXPECT_EQ(scene.engine.log().count(LogLevel::Warning), c.warns ? 1U : 0U);
  }
}

TEST(ScrollSnapRectTest, ADragEndsOnTheNextPageAfterAFlickElseOnTheNearest) {
  struct Case {
    const char* what;
    bool vertical;
    int page;    // before the drag
    float from;  // content along the paging axis at the first move
    float to;    // ... at the end of the drag
    int frames;  // from the first move to the end
    int settlesOn;
  };
  // A drag is a flick when it is quick and its length lies strictly between 100 and the page size
  // of 720; 0.2 s is quick enough, 0.4 s is not. A flick turns one page from the page before the
  // drag, stopping at the first and last. Otherwise the nearest page wins: content at 570 is 150
  // away from page 0 at 720 but 570 away from page 1 at 0, so the slow drag goes back.
  const Case cases[] = {
      {"150 left in 0.2 s, nearest still the current page", false, 0, 720, 570, 12, 1},
      {"150 left in 0.4 s", false, 0, 720, 570, 24, 0},
      {"150 right in 0.2 s", false, 1, 0, 150, 12, 0},
      {"exactly 100 units", false, 0, 720, 620, 12, 0},
      {"101 units", false, 0, 720, 619, 12, 1},
      {"a whole page: the nearest page, not the next", false, 0, 100, -620, 12, 2},
      {"just under a page", false, 0, 100, -619, 12, 1},
      {"slow, ending halfway: the lower page", false, 0, 720, 360, 24, 0},
      {"slow, ending halfway from the upper page: still the lower", false, 1, 0, 360, 24, 0},
      {"a flick past the last page", false, 2, -720, -870, 12, 2},
      {"a flick before the first page", false, 0, 720, 870, 12, 0},
      {"vertical: up is towards later pages", true, 0, -720, -570, 12, 1},
      {"vertical: down is back", true, 1, 0, -150, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout layout;
    layout.viewport = c.vertical ? glm::vec2(1000, 720) : glm::vec2(720, 1000);
    layout.horizontal = !c.vertical;
    layout.vertical = c.vertical;
    layout.startingPage = c.page;
    PanelScene<> scene(layout);
    // Content positions for pages 0 to 2 fall along x (720, 0, -720) but rise along y (-720, 0,
    // 720), so the vertical cases have opposite signs.
    const auto along = [&](float v) { return c.vertical ? glm::vec2(0, v) : glm::vec2(v, 0); };

    // Ending at 360 leaves pages 0 and 1 equally far away, and the lower index wins whichever page
    // the drag began on.
    scene.dragByHand(along(c.from), along(c.to), c.frames);
    EXPECT_EQ(scene.pager->_currentPage, c.settlesOn);
    // Each case lets go off its page, so a glide follows even when the page does not change.
    EXPECT_TRUE(scene.pager->isGliding());
    scene.settle();
    EXPECT_EQ(scene.position(), scene.pageAt(c.settlesOn));
  }
}

TEST(ScrollSnapRectTest, ASwipeThroughTheEventSystemTurnsOnlyWhenQuick) {
  struct Case {
    float distance;
    int frames;
    int nearestAtRelease;
    int settlesOn;
  };
  // The second swipe is as long as the first but takes 0.4 s, so it falls back to page 0. The
  // third is slow too, yet 500 units carry the content past the halfway mark of 360, so page 1 is
  // nearest even before the release.
  for (const Case c : {Case{150, 12, 0, 1}, Case{150, 24, 0, 0}, Case{500, 30, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.distance << " in " << c.frames << " frames");
    PanelScene<> scene;
    const auto released = scene.swipe(c.distance, c.frames);
    EXPECT_LT(glm::distance(released.position, scene.pageAt(c.nearestAtRelease)), 360);
    EXPECT_EQ(released.icons[static_cast<std::size_t>(c.nearestAtRelease)], scene.selected)
        << "the icons follow the drag";
    EXPECT_EQ(scene.pager->_currentPage, c.settlesOn);
    scene.settle();
    EXPECT_EQ(scene.position(), scene.pageAt(c.settlesOn));
    EXPECT_EQ(scene.scroll->velocity(), glm::vec2(0, 0)) << "the scroll view's glide ends too";
    // Any scroll velocity left over would pull the content off the page during this half second.
    scene.harness.step(30);
    EXPECT_EQ(scene.position(), scene.pageAt(c.settlesOn));
  }
}

TEST(ScrollSnapRectTest, ADragStopsAGlide) {
  PanelScene<> scene;
  scene.next->click();
  // After two frames at rate 10 the content still has 720 * 5/6 * 5/6 = 500 units to go, so page 0
  // is nearest. Four frames would leave 347, less than half a page, and the release would then
  // settle on page 1.
  scene.harness.step(2);
  scene.press({0, 0});
  scene.dragTo({-20, 0}, 1);
  EXPECT_FALSE(scene.pager->isGliding());
  const glm::vec2 held = scene.position();
  scene.hold(5);
  EXPECT_EQ(scene.position(), held) << "only the finger moves the content now";
  scene.release();
  scene.settle();
  EXPECT_EQ(scene.pager->_currentPage, 0) << "no move after the drag began: the nearest page";
}

TEST(ScrollSnapRectTest, TheButtonsTurnOnePageAndStopAtEitherEnd) {
  Layout layout;
  // Theme1 belongs to page 0, so each reopening lands there and the taps start from a known page.
  layout.storedTheme = "Theme1";
  PanelScene<> scene(layout);
  scene.reopen();
  scene.reopen();  // each opening runs the set-up again, but the buttons keep one handler each

  struct Tap {
    bool next;
    int page;
  };
  // The repeated taps on pages 2 and 0 check that turning stops at the ends and does not wrap
  // round. A button with a second handler would turn two pages on the first tap.
  for (const Tap t :
       {Tap{true, 1}, Tap{true, 2}, Tap{true, 2}, Tap{false, 1}, Tap{false, 0}, Tap{false, 0}}) {
    scene.tap(t.next ? glm::vec2(450, -600) : glm::vec2(-450, -600));
    EXPECT_EQ(scene.pager->_currentPage, t.page);
    scene.settle();
    EXPECT_EQ(scene.position(), scene.pageAt(t.page));
  }
  // Four of the six taps turn a page; the two at the ends count as clicks all the same.
  EXPECT_EQ(scene.clicked.size(), 6U);
}

TEST(ScrollSnapRectTest, GlidesAShareOfTheRemainingWayEachFrame) {
  struct Case {
    float rate;
    float share;  // of the remaining way, per frame at 60 frames per second
  };
  // The share is the rate times the frame time, capped at 1: 10 / 60 is a sixth, while 90 / 60
  // would overshoot the page and becomes a single jump.
  for (const Case c : {Case{10, 1.0F / 6}, Case{5, 1.0F / 12}, Case{60, 1}, Case{90, 1}}) {
    SCOPED_TRACE(c.rate);
    Layout layout;
    layout.decelerationRate = c.rate;
    PanelScene<> scene(layout);
    const glm::vec2 from = scene.pageAt(0);
    const glm::vec2 to = scene.pageAt(1);
    scene.next->click();
    float remaining = glm::distance(from, to);
    int frames = 0;
    while (scene.pager->isGliding() && frames < kFrameCap) {
      scene.harness.step();
      ++frames;
      remaining *= 1 - c.share;
      // Closer than half a unit (0.25 when squared) the pager may already have snapped to the
      // page, so the formula no longer holds. At rate 10 the distance drops to about 0.49 in the
      // 40th frame.
      if (remaining * remaining >= 0.25F) {
        EXPECT_NEAR(glm::distance(scene.position(), to), remaining,
                    1e-3F * glm::distance(from, to));
      }
      // The marked icon follows the page nearest to the view, not the page heading for.
      const bool pastHalfway = glm::distance(scene.position(), to) < 360;
      EXPECT_EQ(scene.iconSprites()[0], pastHalfway ? scene.unselected : scene.selected);
      // Icon 1 has no picture until its page becomes the nearest, because set-up did not paint it.
      // Icon 0 was painted as selected, so it changes to unselected when left.
      EXPECT_EQ(scene.iconSprites()[1], pastHalfway ? scene.selected : nullptr);
    }
    EXPECT_EQ(scene.position(), to);
    EXPECT_EQ(frames == 1, c.share == 1) << "only a whole share jumps in one frame";
    EXPECT_EQ(scene.iconSizes()[0], glm::vec2(20, 20)) << "each icon sized to its picture";
    EXPECT_EQ(scene.iconSizes()[1], glm::vec2(40, 40));
  }
}

struct Opening {
  // Chooses which preference key is written before the panel is shown again.
  bool lighter;
  const char* stored;
  int page;  // the panel was last on page 1
  // Whether the stored value belongs to one of this pager's pages. If not, the panel stays on page
  // 1 and its icons keep their pictures.
  bool matches;
};

// Turns to page 1, hides the panel, stores a value and shows the panel again. Page 1 differs from
// the configured starting page 0, so staying put can be told from a reset.
template <class Pager>
void checkOpening(const Opening& c, int pages) {
  Layout layout;
  layout.pages = layout.icons = pages;
  PanelScene<Pager> scene(layout);
  scene.next->click();
  scene.settle();
  const Pictures before = scene.iconSprites();
  const std::vector<glm::vec2> sizesBefore = scene.iconSizes();

  scene.panel->setActive(false);
  scene.engine.prefs().setString(c.lighter ? game::keys::CurrentLighter : game::keys::CurrentTheme,
                                 c.stored);
  scene.panel->setActive(true);
  EXPECT_EQ(scene.pager->_currentPage, c.page);
  EXPECT_EQ(scene.position(), scene.pageAt(c.page)) << "at once, before the panel shows";
  EXPECT_FALSE(scene.pager->isGliding());
  // A match also overwrites startingPage; otherwise it keeps the configured 0.
  EXPECT_EQ(scene.pager->startingPage, c.matches ? c.page : 0);
  if (c.matches) {
    for (std::size_t i = 0; i < scene.icons.size(); ++i) {
      const bool current = static_cast<int>(i) == c.page;
      EXPECT_EQ(scene.iconSprites()[i], current ? scene.selected : scene.unselected) << i;
      // Opening on a match paints the other icons without fitting their size. With Theme9, icon 1
      // changes from selected to unselected but stays 40 by 40, where a page turn would shrink it
      // to 20 by 20.
      if (!current) {
        EXPECT_EQ(scene.iconSizes()[i], sizesBefore[i]) << "not resized: " << i;
      }
    }
  } else {
    EXPECT_EQ(scene.iconSprites(), before);
  }
  // Stepping on shows that no later frame moves the content off the page.
  scene.harness.step(10);
  EXPECT_EQ(scene.position(), scene.pageAt(c.page));
}

TEST(ScrollSnapRectTest, OpeningAPanelJumpsToThePageOfTheStoredSelection) {
  // A value has to match as a whole: Theme10 finds no page although it begins with Theme1. A
  // lighter's name under the theme key, or a theme's under the lighter key, finds none either.
  const Opening cases[] = {
      {false, "Theme9", 2, true},   {false, "Theme1", 0, true},    {false, "Theme6", 1, true},
      {true, "Lighter5", 1, true},  {true, "Lighter4", 0, true},   {false, "", 1, false},
      {false, "Theme10", 1, false}, {false, "Lighter1", 1, false}, {true, "Theme9", 1, false},
      {true, "Lighter9", 1, false},
  };
  for (const Opening& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.lighter ? "lighters " : "themes ") << '"' << c.stored << '"');
    if (c.lighter) {
      checkOpening<ScrollSnapRect2>(c, 2);
    } else {
      checkOpening<ScrollSnapRect1>(c, 3);
    }
  }
}

TEST(ScrollSnapRectTest, TheFirstFrameShowsTheStoredSelectionElseTheConfiguredPage) {
  struct Case {
    const char* stored;
    int startingPage;
    int page;
  };
  // A match wins over startingPage, so Theme9 with 0 opens page 2. Without a match startingPage
  // decides, held within the three pages: 5 becomes 2 and -3 becomes 0.
  for (const Case c : {Case{"Theme9", 0, 2}, Case{"Theme5", 2, 1}, Case{"Theme0", 2, 2},
                       Case{"", 1, 1}, Case{"", 5, 2}, Case{"", -3, 0}}) {
    SCOPED_TRACE(c.stored);
    Layout layout;
    layout.storedTheme = c.stored;
    layout.startingPage = c.startingPage;
    PanelScene<> scene(layout);
    EXPECT_EQ(scene.pager->_currentPage, c.page);
    EXPECT_EQ(scene.position(), scene.pageAt(c.page));
    const Pictures sprites = scene.iconSprites();
    EXPECT_EQ(sprites[static_cast<std::size_t>(c.page)], scene.selected);
    // Exactly one, so no second mark is left on startingPage when the stored value wins.
    EXPECT_EQ(std::count(sprites.begin(), sprites.end(), scene.selected), 1);
  }
}

TEST(ScrollSnapRectTest, IconsThatDoNotFitThePagesAreLeftAloneWhilePagingWorks) {
  struct Case {
    const char* what;
    int icons;
    int iconWithoutImage;
    bool sprites;
    std::string warning;  // empty: none
    bool maintained;
  };
  // A wrong icon count or absent sprites turns the page selection off as a whole, whereas a single
  // icon without an Image is passed over and the others stay in use.
  const Case cases[] = {
      {"two icons for three pages", 2, -1, true, std::string(kIconCountWarning), false},
      {"no icon row", -1, -1, true, std::string(kIconCountWarning), false},
      {"no sprites", 3, -1, false, "", false},
      {"icon 1 without an image", 3, 1, true,
       "Page selection icon at position 1 is missing Image component", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout layout;
    layout.icons = c.icons;
    layout.iconWithoutImage = c.iconWithoutImage;
    layout.sprites = c.sprites;
    PanelScene<> scene(layout);
    // Counted before any page is turned, so it covers set-up alone.
    EXPECT_EQ(scene.engine.log().count(LogLevel::Warning), c.warning.empty() ? 0U : 1U);
    if (!c.warning.empty()) {
      EXPECT_TRUE(scene.engine.log().contains(LogLevel::Warning, c.warning));
    }
    EXPECT_EQ(scene.pager->showsPageSelection(), c.maintained);

    for (int page = 1; page <= 2; ++page) {
      scene.next->click();
      scene.settle();
      EXPECT_EQ(scene.position(), scene.pageAt(page));
    }
    const Pictures sprites = scene.iconSprites();
    const Pictures untouched(sprites.size(), nullptr);
    if (c.maintained) {
      // The pages were visited in the order 0, 1, 2: icon 0 was left behind, icon 1 has no Image
      // to paint and icon 2 is current.
      EXPECT_EQ(sprites, (Pictures{scene.unselected, nullptr, scene.selected}));
    } else {
      EXPECT_EQ(sprites, untouched);
    }
  }
}

TEST(ScrollSnapRectTest, DoesNothingWithoutContent) {
  Layout layout;
  layout.content = false;
  PanelScene<> scene(layout);
  scene.next->click();
  // With pages in place, 300 units in 5 frames would be a flick to the next page; here the pager
  // has to ignore it.
  scene.dragByHand({300, 0}, {0, 0}, 5);
  scene.harness.step(10);
  EXPECT_EQ(scene.pager->_currentPage, 0);
  EXPECT_FALSE(scene.pager->isGliding());
  EXPECT_TRUE(scene.pager->pagePositions().empty());
  // A layout pass would have made this 2160 by 0.
  EXPECT_EQ(scene.content->sizeDelta(), glm::vec2(100, 100)) << "the layout left as built";
}

}  // namespace
