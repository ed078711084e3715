/*
 * Drives the courtyard, where a player sets out crackers already met in the levels and fires them
 * as a show, through real taps and drags as well as direct calls. CourtyardGame opens it from the
 * home panel, turns ground points into screen points and finds places where a tap will land
 * cleanly; the tests then place crackers, light them and step frames until the fuses report that
 * they are over. They check that a visit leaves the level cycle untouched, and that placing,
 * chaining, the back key and saved shows keep their rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "e2e/GameHarness.h"
#include "engine/ads/BannerView.h"
#include "engine/render/Camera.h"
#include "game/ads/AdBanner.h"
#include "game/audio/SoundManager.h"
#include "game/courtyard/Courtyard.h"
#include "game/courtyard/CourtyardFuse.h"
#include "game/courtyard/SavedShows.h"
#include "game/view/RotateManage.h"

namespace e2e {
namespace {

using game::Courtyard;
using Placing = game::Courtyard::Placing;

// A returning player whose next level is set-up 12 and who has played these set-ups before.
engine::PreferenceMap storeWithPlayed(const std::vector<int>& played) {
  engine::PreferenceMap store = storeForSetUp(12);
  // One character for each of the 52 set-ups, indexed by set-up number: {3, 12, 40} turns
  // characters 3, 12 and 40 into '1'. The index is not checked, so the numbers passed in have to
  // lie in 0 to 51.
  std::string marks(52, '0');
  for (const int setUp : played) {
    marks[static_cast<std::size_t>(setUp)] = '1';
  }
  store.insert_or_assign(std::string(game::keys::FreePlaySetUps), marks);
  return store;
}

// The real game with the courtyard opened through the home panel's button.
class CourtyardGame : public GameHarness {
 public:
  explicit CourtyardGame(const engine::PreferenceMap& store, std::uint64_t seed = 1)
      : GameHarness(seed, store) {}

  // Looked up anew at each call and dereferenced without a check, so it needs a scene that holds a
  // Courtyard.
  Courtyard& yard() { return *engine().find<Courtyard>(); }
  void open() {
    tap("GamePlayPop/FreePlayBtn");
    EXPECT_TRUE(yard().open());
    step(1);  // the tray's cards are laid out in the frame after the opening
  }
  // A ground point is a pair of world x and world z, so its y member goes into the third
  // coordinate and the height comes from the courtyard. The result holds for the present view;
  // after the camera turns or moves it has to be computed again.
  glm::vec2 onScreen(glm::vec2 ground) {
    const glm::vec3 point =
        engine().mainCamera()->worldToScreenPoint({ground.x, yard().GroundHeight, ground.y});
    return {point.x, point.y};
  }
  void tapGround(glm::vec2 ground) {
    harness().finger().tap(onScreen(ground));
    step(2);
  }
  // Places that the courtyard takes and the view shows well clear of its bars, a grid about the
  // middle of the square, each far enough from the others on screen that a tap there picks up
  // no cracker standing at another.
  std::vector<glm::vec2> spotsInView() {
    // Candidates are taken greedily, row by row from the lowest z, so an accepted spot rules out
    // later ones too close to it on screen. mayStand() judges the yard as it is now, and the pixel
    // tests use the view as it is now, so call this with the camera where the taps will happen.
    std::vector<glm::vec2> spots;
    const auto width = static_cast<float>(engine().screen().width);
    const auto height = static_cast<float>(engine().screen().height);
    for (float z = -6.0F; z <= 1.2F; z += 0.6F) {
      for (float x = -3.0F; x <= 3.0F; x += 0.6F) {
        const glm::vec2 spot{x, z};
        if (yard().mayStand(spot) != Placing::Placed) continue;
        const glm::vec2 pixel = onScreen(spot);
        // On a screen of 1000 by 2000 pixels this keeps x between 150 and 850 and y between 640
        // and 1360.
        const bool inSight = pixel.x > 0.15F * width && pixel.x < 0.85F * width &&
                             pixel.y > 0.32F * height && pixel.y < 0.68F * height;
        // Not on the lighter, which a tap would pick up.
        const glm::vec2 lighter(
            engine().mainCamera()->worldToScreenPoint(this->lighter().transform().position()));
        const bool clearOfTheLighter = glm::distance(lighter, pixel) > 150;
        // True for the first candidate, as there is nothing to compare it with. The distance is in
        // pixels, one and a half times the reach within which a tap grabs a cracker, so a tap on
        // one spot stays clear of its neighbours.
        const bool apart = std::all_of(spots.begin(), spots.end(), [&](glm::vec2 other) {
          return glm::distance(onScreen(other), pixel) > 1.5F * Courtyard::kGrabReach;
        });
        if (inSight && clearOfTheLighter && apart) spots.push_back(spot);
      }
    }
    return spots;
  }
  // Taps the card and then the ground for each spot in turn, and returns the spots that did not
  // raise the count by exactly one, as "x,z" text. An empty result means that all were placed.
  std::vector<std::string> chooseAndPlaceAt(int setUp, const std::vector<glm::vec2>& spots) {
    std::vector<std::string> refused;
    for (const glm::vec2 spot : spots) {
      const std::size_t before = yard().placedCount();
      tap("Card-" + std::to_string(setUp));
      tapGround(spot);
      if (yard().placedCount() != before + 1) {
        refused.push_back(std::to_string(spot.x) + "," + std::to_string(spot.y));
      }
    }
    return refused;
  }
  // Every placed cracker has gone off and finished.
  bool showIsOver() {
    // A missing fuse counts as not over, so waiting goes on until there is one to ask. With no
    // cracker placed the loop is skipped and the show counts as over at once, so crackers have to
    // stand before a test waits on this.
    for (std::size_t i = 0; i < yard().placedCount(); ++i) {
      const game::CourtyardFuse* fuse = yard().fuseAt(static_cast<int>(i));
      if (fuse == nullptr || !fuse->over()) return false;
    }
    return true;
  }
  // The time from catching to the bang. Ask after the cracker has gone off, since detonatedAt()
  // has to hold a value by then.
  double burnSeconds(int index) {
    const game::CourtyardFuse* fuse = yard().fuseAt(index);
    return fuse->detonatedAt().value() - fuse->litAt();
  }
};

// Everything the level cycle, the economy and the adverts keep.
const std::vector<std::string_view> kCycleKeys = {
    "Coins",     "count",        "player0",      "LevelChange",         "LevelText",
    "InterAds",  "FirstCracker", "CurrentTheme", "CurrentLighter",      "HandAnim",
    "SwipeAnim", "DefaultVals",  "firstaa",      "StoreAlertIndicator", "MultiSkyShotExplodInt"};

TEST(Courtyard, EnteringPlayingAndLeavingChangesNoKeyOfTheCycleAndTheNextLevelPlaysTheSame) {
  const engine::PreferenceMap store = storeWithPlayed({5, 31, 44, 50});
  // One run plays its level straight away; the other sets off a show in the courtyard first.
  GameHarness plain(7, store);
  CourtyardGame game(store, 7);
  // Optional values keep a key that is absent apart from one that is stored as zero, so a visit
  // that merely created a key would be noticed as well.
  std::vector<std::optional<engine::PreferenceValue>> before;
  for (const std::string_view key : kCycleKeys) {
    before.push_back(game.store().value(key));
  }

  // The transform is a live reference, while position and rotation are copied before the courtyard
  // opens; the comparison after leaving needs both.
  const engine::Transform& eye = game.engine().mainCamera()->transform();
  const glm::vec3 eyeBefore = eye.position();
  const glm::quat lookBefore = eye.rotation();
  game.open();
  const std::vector<glm::vec2> spots = game.spotsInView();
  ASSERT_GE(spots.size(), 4U);
  for (const int setUp : {5, 31, 44, 50}) {
    game.tap("Card-" + std::to_string(setUp));
    game.tapGround(spots[game.yard().placedCount() * 2 % spots.size()]);
  }
  ASSERT_EQ(game.yard().placedCount(), 4U);
  for (int i = 0; i < 4; ++i) {
    game.yard().ignite(i);
  }
  // The limit is in frames: 60 * 40 is 2400, or 40 seconds at 60 frames a second.
  ASSERT_TRUE(game.stepUntil([&] { return game.showIsOver(); }, 60 * 40));
  EXPECT_FALSE(game.levelComplete()) << "the courtyard completes no level";
  const auto& banner = game.engine().find<game::AdBanner>()->currentBanner();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->isHidden()) << "no adverts in the courtyard";
  game.tap("CourtyardHomeBtn");
  ASSERT_FALSE(game.yard().open());
  // Half a second of further frames gives a write that comes after the closing the chance to show
  // up in the comparison.
  game.step(30);

  for (std::size_t i = 0; i < kCycleKeys.size(); ++i) {
    SCOPED_TRACE(std::string(kCycleKeys[i]));
    EXPECT_EQ(game.store().value(kCycleKeys[i]), before[i]);
  }
  EXPECT_TRUE(game.ui().GamePlayPop->activeInHierarchy());
  EXPECT_EQ(eye.position(), eyeBefore) << "the view is the level's again";
  EXPECT_EQ(eye.rotation(), lookBefore);
  EXPECT_FALSE(banner->isHidden());
  ASSERT_NE(game.ui().Crackersss.get(), nullptr);
  EXPECT_TRUE(game.ui().Crackersss->activeInHierarchy());

  // Both games now play the same next level from the same seed and store. Finishing it moves the
  // keys on, so from here the two runs are compared with each other and no longer with the values
  // noted before. The casts give the list one common pointer type.
  for (GameHarness* run : {static_cast<GameHarness*>(&plain), static_cast<GameHarness*>(&game)}) {
    run->play();
    ASSERT_TRUE(run->stepUntil([&] { return run->levelComplete(); }, 60 * 30));
  }
  for (const std::string_view key : kCycleKeys) {
    SCOPED_TRACE(std::string(key));
    EXPECT_EQ(game.store().value(key), plain.store().value(key));
  }
  EXPECT_EQ(game.flame().CurrentInt, plain.flame().CurrentInt);
}

TEST(Courtyard, TheTrayOffersThePlayedSetUpsAndANewPlayerTheFirstLevels) {
  {
    CourtyardGame game(storeWithPlayed({3, 12, 40}));
    game.open();
    EXPECT_EQ(game.yard().offered(), (std::vector<int>{3, 12, 40}));
    EXPECT_NE(game.engine().find("Card-12"), nullptr);
    EXPECT_EQ(game.engine().find("Card-13"), nullptr) << "an unplayed card is not shown";
  }
  {
    // An empty store stands for a new player, who is offered set-up 0 and nothing else.
    CourtyardGame game({});
    game.open();
    EXPECT_EQ(game.yard().offered(), (std::vector<int>{0}));
  }
}

TEST(Courtyard, CrackersArePlacedMovedAndTakenAwayByTheFingerUpToTwelve) {
  CourtyardGame game(storeWithPlayed({12}));
  game.open();
  const std::vector<glm::vec2> spots = game.spotsInView();
  // Twelve spots to fill the square and a thirteenth, which is first refused and then serves as
  // the free target of the drag.
  ASSERT_GE(spots.size(), 13U);

  // A tap on the square before a card is chosen places nothing.
  game.tapGround(spots[0]);
  EXPECT_EQ(game.yard().placedCount(), 0U);

  const std::vector<glm::vec2> twelve(spots.begin(), spots.begin() + 12);
  EXPECT_TRUE(game.chooseAndPlaceAt(12, twelve).empty());
  ASSERT_EQ(game.yard().placedCount(), 12U);
  const game::courtyard::PlacedCracker first = game.yard().placedAt(0);
  EXPECT_EQ(first.setUp, 12);
  EXPECT_FLOAT_EQ(first.x, twelve[0].x);  // the tap's ground point, to the pixel's precision
  EXPECT_NEAR(first.z, twelve[0].y, 0.02F);

  EXPECT_EQ(game.chooseAndPlaceAt(12, {spots[12]}).size(), 1U) << "twelve is the most";
  // The tap above shows that nothing was placed; the direct call also tells why, as Full and not
  // as a fault of the spot, which takes a cracker in the drag that follows.
  EXPECT_EQ(game.yard().place(12, spots[12]), Placing::Full);

  // Dragging the first to the free spot moves it there.
  game.harness().finger().press(game.onScreen(twelve[0]));
  game.harness().finger().dragTo(game.onScreen(spots[12]), 20);
  game.harness().finger().release();
  // The finger's moves are queued and played by stepping: the press, 20 frames of dragging and the
  // release all fit into these 24 frames. With too few, the checks would run in the middle of the
  // drag.
  game.step(24);
  EXPECT_NEAR(game.yard().placedAt(0).x, spots[12].x, 0.05F);
  EXPECT_NEAR(game.yard().placedAt(0).z, spots[12].y, 0.05F);
  EXPECT_EQ(game.yard().placedCount(), 12U);

  // Holding one still takes it away; a short press does not.
  game.harness().finger().press(game.onScreen(twelve[5]));
  // Ten frames held, a sixth of a second, leave the cracker standing, while the 45 frames below,
  // three quarters of a second, take it away. The time that decides lies between the two; both
  // step counts add one frame for the press and one for the release.
  game.harness().finger().hold(10);
  game.harness().finger().release();
  game.step(12);
  EXPECT_EQ(game.yard().placedCount(), 12U);
  game.harness().finger().press(game.onScreen(twelve[5]));
  game.harness().finger().hold(45);
  game.harness().finger().release();
  game.step(47);
  EXPECT_EQ(game.yard().placedCount(), 11U);
  game.step(2);
  EXPECT_EQ(game.yard().place(12, twelve[5]), Placing::Placed) << "its place is free again";
}

// The back key closes the shows panel, then the courtyard, and only a third press, on the home
// panel, quits; a drag across the empty square turns the view and places nothing.
TEST(Courtyard, TheBackKeyStepsOutOneLayerAtATimeAndADragOnTheSquareTurnsTheView) {
  CourtyardGame game(storeWithPlayed({12}));
  game.open();
  game.tap("Card-12");
  const std::vector<glm::vec2> spots = game.spotsInView();
  ASSERT_GE(spots.size(), 2U);
  const float yaw = game.engine().find<game::RotateManage>()->rotationYAxis;
  game.harness().finger().press(game.onScreen(spots[0]));
  // A card is already chosen, so a plain tap here would place a cracker. The 300 pixels of travel
  // make it a drag, which turns the view, and the count of 0 below shows that its release was not
  // taken for a tap.
  game.harness().finger().dragTo(game.onScreen(spots[0]) + glm::vec2(300, 0), 12);
  game.harness().finger().release();
  game.step(14);
  EXPECT_NE(game.engine().find<game::RotateManage>()->rotationYAxis, yaw);
  EXPECT_EQ(game.yard().placedCount(), 0U);
  EXPECT_EQ(game.store().value(game::keys::SwipeAnim), std::nullopt)
      << "turning in the courtyard leaves the levels' swipe hint alone";

  const auto pressBack = [&] {
    engine::InputFrame back;
    // One frame with the key held and then an empty one that lets it go. Without the second, the
    // next call would look like the same key still held instead of a new press.
    back.backHeld = true;
    game.harness().input().push(back);
    game.harness().input().push(engine::InputFrame{});
    game.step(2);
  };
  game.yard().OnLoadBtn();
  pressBack();
  EXPECT_FALSE(game.yard().ShowsPanel->activeSelf());
  EXPECT_TRUE(game.yard().open());
  pressBack();
  EXPECT_FALSE(game.yard().open());
  EXPECT_TRUE(game.ui().GamePlayPop->activeInHierarchy());
  EXPECT_FALSE(game.harness().app().quitRequested());
  pressBack();
  EXPECT_TRUE(game.harness().app().quitRequested());
}

TEST(Courtyard, NoCrackerStandsInAHouseInTheCrowdOrOnAnother) {
  CourtyardGame game(storeWithPlayed({12}));
  game.open();
  Courtyard& yard = game.yard();
  ASSERT_EQ(yard.place(12, {0.5F, 0.5F}), Placing::Placed);
  // front() on an empty vector is undefined, so the list is checked before the cases read its
  // first entry.
  ASSERT_FALSE(yard.KeepOuts.empty());
  const struct {
    const char* where;
    glm::vec2 ground;
    Placing verdict;
  } kCases[] = {
      {"in a house front", {0, 27}, Placing::OffThePaving},
      {"in a house across the square", {-20, -20}, Placing::OffThePaving},
      {"on a spectator", yard.KeepOuts.front().centre, Placing::Blocked},
      {"on the cracker already there", {0.55F, 0.5F}, Placing::Blocked},
  };
  // The verdict is compared and not just the refusal, so a spot turned down for the wrong reason
  // fails too. The last case lies 0.05 from the cracker placed at the start, which therefore has
  // to stand there first.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(yard.place(12, c.ground), c.verdict);
  }
  EXPECT_EQ(yard.placedCount(), 1U);
  // Moving is refused on the same ground as placing, so a drag cannot carry a cracker where a tap
  // could not put it.
  EXPECT_FALSE(yard.move(0, {0, 27}));
}

TEST(Courtyard, TheLighterLightsAnyFuseItReachesAndTwoLitTogetherKeepTheirOwnTimelines) {
  CourtyardGame game(storeWithPlayed({5, 12}));
  game.open();
  const std::vector<glm::vec2> spots = game.spotsInView();
  ASSERT_GE(spots.size(), 2U);
  game.tap("Card-5");
  game.tapGround(spots.front());
  game.tap("Card-12");
  game.tapGround(spots.back());
  ASSERT_EQ(game.yard().placedCount(), 2U);

  // The finger drags the flame to the second cracker's fuse.
  app::LighterFinger finger(
      game.engine(), game.harness().input(),
      {.target = [&]() -> engine::SceneObject* { return game.yard().fuseAt(1)->fuse(); },
       .caught = [&] { return game.yard().fuseAt(1)->lit(); }});
  // The finger is started once and then driven from inside the wait's condition, which calls
  // beforeFrame() each time it is tested and ends when the finger is no longer busy. That alone
  // does not say that the fuse caught, so lit() is asked separately afterwards.
  finger.begin();
  ASSERT_TRUE(game.stepUntil(
      [&] {
        finger.beforeFrame();
        return !finger.busy();
      },
      400));
  EXPECT_TRUE(finger.lit());
  EXPECT_FALSE(game.flame().lit()) << "the level's lighter is not spent on a courtyard fuse";
  EXPECT_FALSE(game.yard().fuseAt(0)->lit()) << "the chain is off";
  // Lit by a direct call after the second one has caught, so the two fuses start at different
  // moments and burn side by side.
  game.yard().ignite(0);

  ASSERT_TRUE(game.stepUntil([&] { return game.showIsOver(); }, 60 * 20));
  // Each holder burns by the same amount a frame as a level's: its own length.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const int setUp = game.yard().placedAt(i).setUp;
    // More than a second between catching and banging rules out a cracker that goes off the moment
    // it is lit.
    EXPECT_GT(game.burnSeconds(i), 1.0) << setUp;
  }
  // Played sounds carry a clip name, so they are matched by name against the ground bangs; empty
  // clip slots are skipped.
  const auto& bangClips = game.engine().find<game::SoundManager>()->groundExplosions;
  int bangs = 0;
  for (const engine::PlayedSound& sound : game.sounds()) {
    for (const auto& clip : bangClips) {
      if (clip && sound.clip == clip->name) ++bangs;
    }
  }
  EXPECT_EQ(bangs, 2) << "each cracker bangs";
  EXPECT_FALSE(game.levelComplete());
}

TEST(Courtyard, AChainOfFiveGoesOffAtTheChosenSpacing) {
  CourtyardGame game(storeWithPlayed({12}));
  game.open();
  const std::vector<glm::vec2> spots = game.spotsInView();
  ASSERT_GE(spots.size(), 5U);
  EXPECT_TRUE(game.chooseAndPlaceAt(12, {spots.begin(), spots.begin() + 5}).empty());
  game.yard().OnChainBtn();
  // Each press is worth half a second: 1.0 + 3 x 0.5 = 2.5, and one press down gives the 2.0 that
  // the timings below rely on.
  for (int i = 0; i < 3; ++i) {
    game.yard().OnSpacingUp();  // 1.0 s to 2.5 s
  }
  game.yard().OnSpacingDown();
  ASSERT_FLOAT_EQ(game.yard().spacing(), 2.0F);

  game.yard().ignite(2);  // any fuse starts the chain; the rest follow in placing order
  const game::RotateManage& view = *game.engine().find<game::RotateManage>();
  EXPECT_TRUE(game.stepUntil([&] { return view.IsFar; }, 60))
      << "with nothing left to light the view pulls back to watch";
  // The fifth fuse catches 4 x 2.0 = 8 seconds after the first, which leaves most of the 30
  // seconds for burning.
  ASSERT_TRUE(game.stepUntil([&] { return game.showIsOver(); }, 60 * 30));
  game.step(2);
  EXPECT_FALSE(view.IsFar) << "the show over, the view comes near for the next";
  const double start = game.yard().fuseAt(2)->litAt();
  // The cracker that was lit by hand comes first, then the others by index without it.
  const int order[] = {2, 0, 1, 3, 4};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const game::CourtyardFuse* fuse = game.yard().fuseAt(order[k]);
    // For k = 3 this is cracker 3, due 6.0 s after the start. A frame and a half, 0.025 s, is
    // allowed, since a fuse can catch only on a frame. All five are set-up 12, so their burning
    // times have to agree as well.
    EXPECT_NEAR(fuse->litAt() - start, 2.0 * k, 1.5 / 60);
    EXPECT_NEAR(game.burnSeconds(order[k]), game.burnSeconds(2), 1.5 / 60);
  }
}

TEST(Courtyard, AShowSavedToASlotLoadsBackAndADamagedSlotIsSkippedWithOneWarning) {
  engine::PreferenceMap store = storeWithPlayed({5, 31});
  // Planted before the game is built, so the slot is already damaged when the courtyard first
  // reads it.
  store.insert_or_assign("FreePlayShow4", std::string("show 1\ncracker 99 0 0\n"));
  CourtyardGame game(store);
  game.open();
  // Counted after opening, so warnings from starting up do not enter the comparison at the end.
  const std::size_t warnings = game.engine().log().count(engine::LogLevel::Warning);
  Courtyard& yard = game.yard();
  ASSERT_EQ(yard.place(5, {0.4F, 0.3F}), Placing::Placed);
  ASSERT_EQ(yard.place(31, {-0.6F, 0.9F}), Placing::Placed);
  yard.OnChainBtn();
  yard.OnSpacingUp();
  const game::courtyard::Show kept = yard.show();

  // What a slot does depends on the button pressed before it: after OnSaveBtn() it stores the
  // show, after OnLoadBtn() it brings one back. The order of these calls therefore matters.
  yard.OnSaveBtn();
  yard.OnShowSlot(3);
  yard.clear();
  game.step(2);
  // The yard has to be empty before loading, or crackers left standing could satisfy the
  // comparison with the saved show.
  ASSERT_EQ(yard.placedCount(), 0U);
  yard.OnChainBtn();
  yard.OnLoadBtn();
  yard.OnShowSlot(3);
  game.step(2);
  EXPECT_EQ(yard.show(), kept);

  // The panel lists the damaged slot as empty, and loading it loads nothing; it is warned about
  // once however often it is shown or tried.
  yard.OnLoadBtn();
  yard.OnShowSlot(4);
  yard.OnLoadBtn();
  yard.OnShowSlot(4);
  // By now the panel has been opened once for saving and three times for loading, and slot 4 was
  // tried twice, yet the count has risen by one.
  EXPECT_EQ(game.engine().log().count(engine::LogLevel::Warning), warnings + 1);
  EXPECT_EQ(yard.show(), kept) << "the damaged show loads nothing";
}

}  // namespace
}  // namespace e2e
