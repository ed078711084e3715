// The free-play courtyard as the game scene builds it: its hidden canvas, the tray's cards in
// group order, the save slots, the home panel's way in, and where its crackers may not stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/pictures/PictureNames.h"
#include "content/scene/GroundOutline.h"
#include "content/setups/SetUpTable.h"
#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/courtyard/Courtyard.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"
#include "game/play/FlameCollide.h"
#include "game/play/LighterManage.h"
#include "game/view/PhotoMode.h"

namespace {

using engine::SceneObject;
using Rect = engine::RectTransform::Rect;

// Walks depth first, with a parent before its children and siblings in their order. It never asks
// whether an object is active, so hidden panels are included, and it adds to the list without
// emptying it.
void everyObject(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (std::size_t i = 0; i < object.transform().childCount(); ++i)
    everyObject(object.transform().child(i).object(), out);
}

// Climbs to the root and joins the names on the way back, giving paths like
// "MainParentObj/Courtyard" for the failure messages.
std::string pathOf(const SceneObject& object) {
  const engine::Transform* parent = object.transform().parent();
  return parent != nullptr ? pathOf(parent->object()) + "/" + object.name() : object.name();
}

// The climb starts at the object itself, so an object counts as under itself. A null ancestor
// matches nothing and gives false.
bool under(const SceneObject& object, const SceneObject* ancestor) {
  for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
    if (&at->object() == ancestor) return true;
  }
  return false;
}

// The comparisons are strict, so rectangles that only touch, such as 0 to 10 and 10 to 20, don't
// overlap.
bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// An object without a rectangle is recorded as a failure, then stands in with an empty one, so the
// caller can go on through the rest.
Rect rectOf(const SceneObject& object) {
  const auto* rect = object.getComponent<engine::RectTransform>();
  EXPECT_NE(rect, nullptr) << pathOf(object);
  return rect != nullptr ? rect->worldRect() : Rect{};
}

// Googletest makes a new fixture for each test, so each gets its own engine and freshly built
// scenes, and a press or a preference in one can't reach another. The content is registered before
// a scene is loaded, and the courtyard is looked up only after the steps that build it.
class CourtyardContent : public ::testing::Test {
 protected:
  CourtyardContent() {
    content::registerAll(engine());
    engine().scenes().load(content::kLoadingSceneBuildIndex);
    harness.step(2);
    engine().scenes().load(content::kGameSceneBuildIndex);
    harness.step(2);
    courtyard = engine().find<game::Courtyard>();
  }

  engine::Engine& engine() { return harness.engine(); }

  // A snapshot of the scene as it stands: objects made later are missing, and a pointer lasts only
  // as long as its object.
  std::vector<SceneObject*> scene() {
    std::vector<SceneObject*> roots;
    engine().world().rootObjects(roots);
    std::vector<SceneObject*> all;
    for (SceneObject* root : roots)
      everyObject(*root, all);
    return all;
  }

  enginetest::EngineHarness harness;
  // Owned by the scene, not by the fixture. It stays null if the scene has no courtyard, so the
  // tests assert it before use.
  game::Courtyard* courtyard = nullptr;
};

TEST_F(CourtyardContent, TheCourtyardWaitsUnderTheInterfaceWithItsOwnCanvasHidden) {
  ASSERT_NE(courtyard, nullptr);
  EXPECT_EQ(&courtyard->object(), engine().find("MainParentObj/Courtyard"));
  EXPECT_FALSE(courtyard->open());
  // Asserted before it is followed, because the next line turns the reference into an object.
  ASSERT_TRUE(courtyard->CourtyardCanvas);
  SceneObject& canvasObject = *courtyard->CourtyardCanvas;
  EXPECT_EQ(canvasObject.transform().parent(), &courtyard->object().transform());
  EXPECT_FALSE(canvasObject.activeSelf());
  const auto* canvas = canvasObject.getComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // A higher order is drawn on top, so the courtyard must come above the interface and the store,
  // yet below the photo canvas checked next.
  for (std::string_view below : {game::names::UICanvas, game::names::StoreCanvas}) {
    SceneObject* other = engine().find(below);
    ASSERT_NE(other, nullptr) << below;
    EXPECT_GT(canvas->sortOrder(), other->getComponent<engine::Canvas>()->sortOrder()) << below;
  }
  const auto* photo = engine().find<game::PhotoMode>();
  ASSERT_TRUE(photo != nullptr && photo->PhotoCanvas);
  EXPECT_LT(canvas->sortOrder(), photo->PhotoCanvas->sortOrder());

  // Everything the controller shows or changes is the canvas's own.
  for (const SceneObject* part :
       {courtyard->Tray ? &courtyard->Tray->object() : nullptr,
        courtyard->ChainImage ? &courtyard->ChainImage->object() : nullptr,
        courtyard->SpacingText ? &courtyard->SpacingText->object() : nullptr,
        courtyard->HintText ? &courtyard->HintText->object() : nullptr, courtyard->ShowsPanel.get(),
        courtyard->ShowsTitle ? &courtyard->ShowsTitle->object() : nullptr}) {
    // The list above turns a reference that was never set into null, so a missing part fails here
    // instead of being followed.
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(under(*part, &canvasObject)) << pathOf(*part);
  }
  EXPECT_FALSE(courtyard->ShowsPanel->activeSelf());
  ASSERT_TRUE(courtyard->ChainOn && courtyard->ChainOff);
  EXPECT_NE(courtyard->ChainOn->name, courtyard->ChainOff->name);
  // Compares the sprites as shared objects, so the image must hold the very one the controller
  // keeps for the off state, not a lookalike.
  EXPECT_EQ(courtyard->ChainImage->sprite(), courtyard->ChainOff) << "the chain starts off";
  EXPECT_FALSE(courtyard->HintText->text().empty());
  EXPECT_FALSE(courtyard->SpacingText->text().empty());
  EXPECT_GT(courtyard->TrayGap, 0);
}

// Each button of the courtyard does one thing, and the bar's controls share no ground and stay on
// the screen.
TEST_F(CourtyardContent, EveryControlOfTheCanvasIsBoundAndTheBarsControlsStayApartOnScreen) {
  ASSERT_NE(courtyard, nullptr);
  SceneObject& canvasObject = *courtyard->CourtyardCanvas;
  std::vector<SceneObject*> parts;
  everyObject(canvasObject, parts);
  int buttons = 0;
  for (const SceneObject* part : parts) {
    if (auto* button = part->getComponent<engine::Button>()) {
      ++buttons;
      // No listener would mean a dead button, and two would make one press act twice.
      EXPECT_EQ(button->onClick().listenerCount(), 1U) << pathOf(*part);
    }
  }
  // The sum is spelled out by origin: 6 on the bar, one for each set-up's card, 10 save slots and
  // the panel's close button. A control added to the canvas has to be added here as well.
  EXPECT_EQ(buttons, 6 + content::kSetUpCount + 10 + 1) << "the bar, the cards, the slots, close";

  // Canvas units with the origin in the middle: 1080 wide and 1920 high.
  const Rect screen{{-540, -960}, {540, 960}};
  std::vector<const SceneObject*> controls;
  for (std::size_t i = 0; i < canvasObject.transform().childCount(); ++i) {
    const SceneObject& child = canvasObject.transform().child(i).object();
    // Only direct children are compared, since a button and its own label are meant to overlap.
    // The shows panel is left out because it lies over the bar when open.
    if (&child != courtyard->ShowsPanel.get()) controls.push_back(&child);
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Rect a = rectOf(*controls[i]);
    // Two opposite corners are enough for an upright rectangle: if both lie on the screen, so does
    // the rest.
    EXPECT_TRUE(screen.contains(a.min) && screen.contains(a.max)) << pathOf(*controls[i]);
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(overlap(a, rectOf(*controls[j])))
          << pathOf(*controls[i]) << " and " << pathOf(*controls[j]);
    }
  }
}

TEST_F(CourtyardContent, TheTrayHoldsEachGroupsHeadingThenItsCardsInAscendingOrder) {
  ASSERT_TRUE(courtyard != nullptr && courtyard->Tray);
  const engine::ScrollView& tray = *courtyard->Tray;
  EXPECT_TRUE(tray.horizontal());
  EXPECT_FALSE(tray.vertical());
  ASSERT_NE(tray.content(), nullptr);
  const engine::Transform& content = tray.content()->transform();
  const float height = tray.object().getComponent<engine::RectTransform>()->sizeDelta().y;

  // The order the game reads the set-ups' groups in.
  std::vector<std::string> expected;
  // Counts through the groups by number, so it relies on SpinningWheel being the last and on there
  // being no gaps. If set-ups 0 and 2 were in group 0 and 1 in group 1, the list would read
  // Heading-0, Card-0, Card-2, Heading-1, Card-1.
  for (int group = 0; group <= static_cast<int>(game::FlameCollide::Group::SpinningWheel);
       ++group) {
    expected.push_back("Heading-" + std::to_string(group));
    for (int n = 0; n < content::kSetUpCount; ++n) {
      if (static_cast<int>(game::FlameCollide::groupOf(n)) == group)
        expected.push_back("Card-" + std::to_string(n));
    }
  }
  // A player who has played every set-up is offered every card.
  engine().prefs().setString(game::keys::FreePlaySetUps,
                             std::string(static_cast<std::size_t>(content::kSetUpCount), '1'));
  // Comes after the preference is written, with one '1' for each set-up, so that the tray is read
  // with the full set on offer.
  courtyard->OnFreePlayBtn();
  std::vector<std::string> names;
  std::set<std::string> headings;
  for (std::size_t i = 0; i < content.childCount(); ++i) {
    SceneObject& item = content.child(i).object();
    names.push_back(item.name());
    SCOPED_TRACE(item.name());
    const auto* rect = item.getComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_GT(rect->sizeDelta().x, 0);
    EXPECT_GT(rect->sizeDelta().y, 0);
    EXPECT_LE(rect->sizeDelta().y, height) << "fits the tray's height";
    EXPECT_EQ(rect->anchoredPosition().y, 0) << "along the tray's middle";
    if (item.name().starts_with(game::names::TrayHeading)) {
      const auto* label = item.getComponentInChildren<engine::Text>();
      ASSERT_NE(label, nullptr);
      // The insertion reports false if an earlier heading already has the same text.
      EXPECT_TRUE(headings.insert(label->text()).second) << "a name of its own: " << label->text();
      continue;
    }
    // The number is what follows the prefix, so "Card-12" gives 12. Headings have already left the
    // loop body, so only cards are parsed.
    const int setUp = std::stoi(item.name().substr(game::names::TrayCard.size()));
    auto* button = item.getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    const auto* face = item.getComponent<engine::Image>();
    ASSERT_TRUE(face != nullptr && face->sprite());
    EXPECT_EQ(face->sprite()->name, "card " + std::to_string(setUp));
    // Runs the button's listeners as a press would, which checks the binding itself: cards that
    // all chose the same set-up would fail on the next line.
    button->onClick().invoke();
    EXPECT_EQ(courtyard->chosen(), setUp) << "the card chooses its own set-up";
  }
  // Comparing whole lists catches a wrong order, a missing card and an extra one alike.
  EXPECT_EQ(names, expected);
  EXPECT_EQ(headings.size(), 6U);
}

TEST_F(CourtyardContent, TheShowsPanelHoldsTenSlotsEachWithItsOwnLabel) {
  ASSERT_TRUE(courtyard != nullptr && courtyard->ShowsPanel);
  ASSERT_EQ(courtyard->SlotTexts.size(), 10U);
  std::vector<SceneObject*> parts;
  everyObject(*courtyard->ShowsPanel, parts);
  std::vector<const SceneObject*> slots;
  for (SceneObject* part : parts) {
    // Both conditions are needed, since the panel has other buttons, such as the one that closes
    // it. The walk keeps sibling order, so the position in this list can be held against the
    // slot's number.
    if (part->getComponent<engine::Button>() != nullptr && part->name().starts_with("Slot-"))
      slots.push_back(part);
  }
  // Must stop here on a mismatch, because the loop uses one index for both the slots and their
  // texts.
  ASSERT_EQ(slots.size(), 10U);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slots[i]->name(), "Slot-" + std::to_string(i));
    ASSERT_TRUE(courtyard->SlotTexts[i]);
    // Each text must be a direct child of the slot with the same index, or one slot's label would
    // appear on another.
    EXPECT_EQ(courtyard->SlotTexts[i]->transform().parent(), &slots[i]->transform());
    for (std::size_t j = i + 1; j < slots.size(); ++j)
      EXPECT_FALSE(overlap(rectOf(*slots[i]), rectOf(*slots[j]))) << j;
  }
  EXPECT_TRUE(under(courtyard->ShowsTitle->object(), courtyard->ShowsPanel.get()));
  EXPECT_NE(engine().find("MainParentObj/Courtyard"), nullptr);
}

// The button that opens the courtyard hides nothing of the home panel, nor any set-up that can wait
// in the view behind it.
TEST_F(CourtyardContent, TheFreePlayButtonKeepsClearOfTheHomePanelAndOfEveryWaitingCracker) {
  SceneObject* home = engine().find("MainParentObj/UICanvas/GamePlayPop");
  ASSERT_NE(home, nullptr);
  engine::Transform* found = home->transform().findChild("FreePlayBtn");
  ASSERT_NE(found, nullptr);
  SceneObject* freePlay = &found->object();
  ASSERT_NE(freePlay->getComponent<engine::Button>(), nullptr);
  EXPECT_EQ(freePlay->getComponent<engine::Button>()->onClick().listenerCount(), 1U);
  EXPECT_EQ(freePlay->getComponent<engine::Image>()->sprite()->name, "free play");
  const Rect button = rectOf(*freePlay);
  std::vector<const SceneObject*> others;
  for (std::size_t i = 0; i < home->transform().childCount(); ++i)
    others.push_back(&home->transform().child(i).object());
  // The coin counter is found by its own name and added to the panel's children, so the button has
  // to keep clear of it too. A failed search gives null, which the loop asserts against.
  others.push_back(engine().find("CoinCounter"));
  for (const SceneObject* other : others) {
    ASSERT_NE(other, nullptr);
    if (other != freePlay) {
      EXPECT_FALSE(overlap(button, rectOf(*other))) << pathOf(*other);
    }
  }

  const auto* ui = engine().find<game::UIManager>();
  ASSERT_TRUE(ui != nullptr && ui->Crackersss);
  // The spot where the level's set-up waits. Each set-up is placed here in turn and seen through
  // the main camera.
  const glm::vec3 place = ui->Crackersss->transform().position();
  SceneObject* city = engine().find(game::names::City);
  const auto* camera = engine().find("Main Camera")->getComponent<engine::Camera>();
  for (int n = 0; n < content::kSetUpCount; ++n) {
    SceneObject& setUp = engine().instantiate(content::setUpPath(n));
    setUp.transform().setParent(&city->transform(), true);
    setUp.transform().setPosition(place);
    // Collected anew for each set-up, after it has been parented and then moved, so the outline is
    // taken where it would really stand.
    std::vector<SceneObject*> parts;
    everyObject(setUp, parts);
    std::vector<glm::vec3> outline;
    for (const SceneObject* part : parts) {
      // Inactive parts can't be seen and so can't be hidden by the button; counting them could
      // fail a set-up for nothing.
      if (part->activeInHierarchy()) content::meshOutline(*part, outline);
    }
    ASSERT_FALSE(outline.empty()) << n;
    int hidden = 0;
    for (const glm::vec3& point : outline) {
      // The mesh points are in the world and the button in canvas units, so each point goes
      // through the camera to a screen pixel and from there to the canvas before the two are
      // compared.
      const glm::vec3 pixel = camera->worldToScreenPoint(point);
      hidden += button.contains(engine::Canvas::screenToCanvas(engine().screen(), pixel)) ? 1 : 0;
    }
    EXPECT_EQ(hidden, 0) << "points of set-up " << n << " behind the button";
    // Removed before the next one takes the same place, so the set-ups don't pile up there.
    engine().destroy(setUp);
  }
}

// A table read from the scene itself: every mesh that stands on the paving (not flat on it, not
// overhead) is inside a keep-out with room to spare, so a lamp added without one fails here; and
// the houses and the streets lie beyond the paving.
TEST_F(CourtyardContent,
       KeepOutsHoldEverythingThatStandsOnThePavingAndThePavingStopsShortOfTheHouses) {
  ASSERT_NE(courtyard, nullptr);
  const auto* ui = engine().find<game::UIManager>();
  const auto* lighter = engine().find<game::LighterManage>();
  ASSERT_TRUE(ui != nullptr && lighter != nullptr);
  EXPECT_EQ(courtyard->Stage.get(), engine().find(game::names::City));
  EXPECT_FLOAT_EQ(courtyard->GroundHeight, -0.4162235F);
  const float ground = courtyard->GroundHeight;
  const float paving = courtyard->PavingRadius;
  EXPECT_GT(paving, 10) << "room for a show";

  int standing = 0;
  // Paths are gathered and compared once at the end, so a single failure names each object that
  // lacks a keep-out.
  std::vector<std::string> uncovered;
  std::vector<bool> holdsSomething(courtyard->KeepOuts.size(), false);
  for (const SceneObject* object : scene()) {
    std::vector<glm::vec3> outline;
    content::meshOutline(*object, outline);
    // The lighter is carried about; the level's set-up is put away while the courtyard is open.
    if (outline.empty() || under(*object, &lighter->object()) ||
        under(*object, ui->Crackersss.get()))
      continue;
    // Starts from the first point and not from zero, which would stretch the range of an object
    // that lies wholly above or below zero. The outline is known not to be empty here.
    float bottom = outline.front().y;
    float top = bottom;
    for (const glm::vec3& point : outline) {
      bottom = std::min(bottom, point.y);
      top = std::max(top, point.y);
    }
    // Tested before flat objects are skipped, as a street lies low and would otherwise pass
    // unseen. Its points must be more than 2 beyond the paving's radius.
    if (object->name() == "Street") {
      for (const glm::vec3& point : outline)
        EXPECT_GT(glm::length(glm::vec2(point.x, point.z)), paving + 2) << pathOf(*object);
    }
    // With the ground at about -0.416, flat means nothing above about -0.316, and overhead means
    // nothing below about 2.084. What lies between can get in a cracker's way.
    const bool flat = top <= ground + 0.1F;
    const bool overhead = bottom > ground + 2.5F;
    if (flat || overhead) continue;
    bool onThePaving = false;
    for (const glm::vec3& point : outline) {
      const glm::vec2 at(point.x, point.z);
      // The paving is a circle round the origin, seen from above. For an object that straddles its
      // edge only the points on the paving need a keep-out.
      if (glm::length(at) > paving) continue;
      onThePaving = true;
      bool held = false;
      // Goes through all the circles even after a match, so that each one holding the point is
      // marked as in use; stopping early could make an overlapping circle look idle.
      for (std::size_t k = 0; k < courtyard->KeepOuts.size(); ++k) {
        const game::Courtyard::KeepOut& keepOut = courtyard->KeepOuts[k];
        // The point needs the clearance to spare within the circle: one that lies 1 from the
        // centre asks for a radius of at least 1 plus the clearance.
        if (glm::distance(at, keepOut.centre) + game::Courtyard::kCrackerClearance <=
            keepOut.radius) {
          held = true;
          holdsSomething[k] = true;
        }
      }
      if (!held) {
        uncovered.push_back(pathOf(*object));
        // One bare point is enough to name the object, and leaving the loop keeps it from being
        // listed again.
        break;
      }
    }
    standing += onThePaving ? 1 : 0;
  }
  EXPECT_EQ(uncovered, std::vector<std::string>{});
  // Guards the check itself: if the outlines came back empty or the paving were tiny, nothing
  // would be uncovered and the comparison above would pass.
  EXPECT_GT(standing, 50) << "the crowd's limbs, the lamps' posts, the trees, the pinwheel's pole";
  // Nothing is kept out for nothing: each circle is round something that stands there.
  for (std::size_t k = 0; k < holdsSomething.size(); ++k) {
    EXPECT_TRUE(holdsSomething[k]) << "keep-out " << k << " at " << courtyard->KeepOuts[k].centre.x
                                   << ", " << courtyard->KeepOuts[k].centre.y;
  }
}

}  // namespace
