/*
 * Runs store entries inside a headless engine and checks the visible result of each check or tap:
 * buttons, labels, stored preferences, sounds, notices and scene loads. A test builds a
 * StoreScene, writes the preferences, and then adds entries, because an entry reads its stored
 * state in the check that runs while add() returns. Taps go through the Button components, and
 * frames advance through the harness, which matters for notices and scene loads. The flags
 * OnReward, isStoreRV and buySound are static, so entries share them and they would outlive a
 * scene without a reset.
 */
#include "game/economy/StoreItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ClassWideState.h"
#include "game/audio/SoundManager.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"
#include "platform/HeadlessAppServices.h"

namespace {

using game::StoreItem;
namespace keys = game::keys;

// The panel names serve both as scene object names and as keys of the fixture's maps. They view
// string literals, so the keys stay valid for as long as the program runs.
constexpr std::string_view kThemes = "ThemePanel";
constexpr std::string_view kLighters = "LighterPanel";
constexpr std::string_view kGifts = "GiftPanel";  // a panel the store does not know
constexpr const char* kNoEnoughCoin = "NoEnoughCoin";
constexpr const char* kNoInternet = "NoInternet";
constexpr int kSecond = 60;  // frames

// The entry's buttons, in the order of its children.
enum Slot : std::size_t { kBuy, kVideo, kSelect, kSelected };
using Shown = std::array<bool, 4>;  // indexed by Slot
// Must keep the order of Slot: add() creates the children by walking this array, and buttonOf()
// finds them again by Slot number.
constexpr std::array<const char*, 4> kButtonNames = {"Buy", "Video", "Select", "Selected"};

// The tests fill this by position, as in {false, 300, 0} for a coin entry priced 300 or {true, 0,
// 3} for one that takes three videos, so the field order must not change.
struct EntrySetup {
  bool adBased = false;
  int price = 0;
  int videos = 0;
  Shown built = {true, true, true, true};  // as the scene shows the buttons before the first check
};

// A clip a few frames long under a name the play log reports.
game::SoundManager::Clip clip(const char* name) {
  // For one channel, 30 samples at 600 a second last 0.05 s, which is three frames. The name is
  // what played() later looks for.
  auto made = std::make_shared<engine::AudioClip>();
  made->name = name;
  made->sampleRate = 600;
  made->samples.assign(30, 3277);
  return made;
}

// The store as the game scene holds it: a persistent root with the store canvas, three panels
// with their entries four levels below them, the sound manager and the level cycle (left
// disabled unless a test needs it to answer, since it runs the whole level otherwise). The
// first frame has run when the constructor returns.
class StoreScene {
 public:
  explicit StoreScene(bool withLevelCycle = false) {
    // Static members keep their values from one scene to the next within a test run, so this comes
    // before the engine is given anything to build.
    game::resetClassWideState();
    for (const char* theme : {"Theme1", "Theme2", "Theme3"}) {
      // Each theme scene creates an object named after itself, for instance "Theme3Sky". Finding
      // it proves that the scene was really built and not merely recorded as active.
      e().scenes().add(theme, engine::Scenes::kNoBuildIndex, [theme](engine::Engine& en) {
        en.createObject(std::string(theme) + "Sky");
      });
    }
    for (const char* notice : {kNoEnoughCoin, kNoInternet}) {
      // The callback captures this, which is why the class cannot be copied. It records a notice
      // at the moment the template is instantiated, so a test can count notices without stepping a
      // frame.
      e().resources().addTemplate(notice,
                                  [this, notice](engine::Engine& en) -> engine::SceneObject& {
                                    engine::SceneObject& made = en.createObject(notice);
                                    notices.push_back(&made);
                                    return made;
                                  });
    }
    e().resources().addTemplate(
        "Crackers/Cracker-0",
        [](engine::Engine& en) -> engine::SceneObject& { return en.createObject("Cracker"); });
    {
      // Component callbacks wait until the scope closes. The sound manager therefore has its
      // clips, and the level cycle its enabled state, before either of them runs.
      engine::World::BuildScope scope(e().world());
      engine::SceneObject& root = e().createObject("MainParentObj");
      // Selecting a theme loads another scene. Without this the load would take the store and its
      // entries away in the middle of a test.
      e().keepOnLoad(root);
      engine::SceneObject& canvas = e().createObject("StoreCanvas", &root.transform());
      storePop = &e().createObject("StorePop", &canvas.transform());
      for (std::string_view name : {kThemes, kLighters, kGifts}) {
        engine::SceneObject* level = &e().createObject(std::string(name), &storePop->transform());
        // Stored before the inner loop moves level further down. The panel is what showPanel()
        // switches, while the innermost object, kept in pages_, is the parent of the entries.
        panels_[name] = level;
        for (const char* between : {"Viewport", "Content", "Page"})
          level = &e().createObject(between, &level->transform());
        pages_[name] = level;
      }
      auto& manager =
          e().createObject("Sound", &root.transform()).addComponent<game::SoundManager>();
      manager.BgClipDay = clip("day");
      manager.BgClipNight = clip("night");
      manager.ButtonClip = clip("tap");
      manager.buyClip = clip("buy");
      manager.NoAvailableClip = clip("refused");
      sound = &manager;
      auto& ui = e().createObject("UIManager", &root.transform()).addComponent<game::UIManager>();
      ui.setEnabled(withLevelCycle);
    }
    harness.step();
    // Recording starts after the first frame, so sounds from starting the scene do not enter the
    // counts that played() returns.
    e().audioLog().setRecording(true);
  }
  // The body of the destructor runs before the members are destroyed, so the harness still exists
  // during the reset.
  ~StoreScene() { game::resetClassWideState(); }
  StoreScene(const StoreScene&) = delete;
  StoreScene& operator=(const StoreScene&) = delete;

  engine::Engine& e() { return harness.engine(); }
  engine::PreferenceStore& prefs() { return harness.store(); }

  // Built as content builds an entry: its callbacks run once its buttons are in place.
  StoreItem& add(std::string_view panel, const std::string& name, const EntrySetup& setup = {}) {
    // The scope closes as the function returns, so the entry's first check is over before the
    // caller gets the reference. Preferences that this check should see have to be written before
    // add() is called.
    engine::World::BuildScope scope(e().world());
    engine::SceneObject& entry = e().createObject(name, &pages_.at(panel)->transform());
    auto& item = entry.addComponent<StoreItem>();
    item.IsAdBased = setup.adBased;
    item.RequiredCoinAmount = setup.price;
    item.RequiredAdsAmount = setup.videos;
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
      engine::SceneObject& button = e().createObject(kButtonNames[i], &entry.transform());
      button.addComponent<engine::Button>();
      // Only the buy and video buttons get a text child, so label() must be asked for these two
      // alone. The "?" stays in place until the entry writes a price or a count, which shows
      // whether it wrote one.
      if (i == kBuy || i == kVideo) {
        e().createObject("Label", &button.transform()).addComponent<engine::Text>().setText("?");
      }
      button.setActive(setup.built[i]);
    }
    return item;
  }

  void showPanel(std::string_view panel, bool visible) { panels_.at(panel)->setActive(visible); }

  // Finds a button by its position among the children, not by its name, and so depends on the
  // order in which add() created them.
  static engine::SceneObject& buttonOf(const StoreItem& item, Slot slot) {
    return item.transform().child(slot).object();
  }
  // Reads each button's own switch and not its visibility in the hierarchy, so the result also
  // holds for an entry whose panel is hidden.
  static Shown shown(const StoreItem& item) {
    Shown state{};
    for (std::size_t i = 0; i < state.size(); ++i)
      state[i] = buttonOf(item, static_cast<Slot>(i)).activeSelf();
    return state;
  }
  static std::string label(const StoreItem& item, Slot slot) {
    return buttonOf(item, slot).transform().child(0).object().getComponent<engine::Text>()->text();
  }
  // The player's tap: nothing happens on a button that is not shown.
  static bool tap(const StoreItem& item, Slot slot) {
    // Passes on what click() reports. The tests wrap it in ASSERT_TRUE, so a tap on a hidden
    // button fails the test at once instead of passing as a tap without effect.
    return buttonOf(item, slot).getComponent<engine::Button>()->click();
  }

  // Counts from the last time the log was cleared, or from the end of the constructor if it never
  // was.
  int played(std::string_view clipName) {
    int count = 0;
    for (const engine::PlayedSound& heard : e().audioLog().sounds())
      count += heard.clip == clipName ? 1 : 0;
    return count;
  }
  // A reference to a destroyed notice tests false but stays in the vector. So notices.size() is
  // the number ever shown, and this is the number still there.
  int liveNotices() const {
    int live = 0;
    for (const auto& notice : notices)
      live += notice ? 1 : 0;
    return live;
  }

  // Declared first and therefore destroyed last: the references and pointers below go before the
  // engine that owns their objects.
  enginetest::EngineHarness harness;
  engine::SceneObject* storePop = nullptr;
  game::SoundManager* sound = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> notices;

 private:
  std::map<std::string_view, engine::SceneObject*> panels_;
  std::map<std::string_view, engine::SceneObject*> pages_;
};

// Turns {true, false, false, false} into "Buy+ Video- Select- Selected- ", so a failed comparison
// names the buttons that differ.
std::string describe(const Shown& state) {
  std::string text;
  for (std::size_t i = 0; i < state.size(); ++i)
    text += std::string(kButtonNames[i]) + (state[i] ? "+ " : "- ");
  return text;
}

Shown inverse(const Shown& state) {
  return {!state[0], !state[1], !state[2], !state[3]};
}

// Walks through the states that stored preferences can put an entry in. The outcome comes from
// adding the entry alone, with no tap, and each row gets a scene of its own.
TEST(StoreItemTest, EveryStoredStateShowsItsButtons) {
  constexpr Shown kForSale{true, false, false, false};
  constexpr Shown kCollecting{false, true, false, false};
  constexpr Shown kSelectable{false, false, true, false};
  constexpr Shown kCurrent{false, false, false, true};
  struct Case {
    const char* name;
    std::string_view panel;
    const char* entry;
    EntrySetup setup;
    bool owned;
    int watched;
    Shown expected;
    const char* labelText = nullptr;  // of the buy or watch-video button, whichever is shown
    const char* loads = nullptr;      // the theme scene the check asks for
  };
  const EntrySetup coins{false, 12000, 0};
  const EntrySetup videos{true, 0, 3};
  const Case cases[] = {
      {"for sale, price not abbreviated", kThemes, "Theme2", coins, false, 0, kForSale, "12000"},
      {"lighter for sale", kLighters, "Lighter4", {false, 750, 0}, false, 0, kForSale, "750"},
      {"collecting, none watched", kThemes, "Theme2", videos, false, 0, kCollecting, "0/3"},
      {"collecting", kLighters, "Lighter4", videos, false, 2, kCollecting, "2/3"},
      {"watched beyond the requirement", kThemes, "Theme2", videos, false, 4, kCollecting, "4/3"},
      {"unlocked by videos", kThemes, "Theme2", videos, false, 3, kSelectable, nullptr},
      {"owned theme", kThemes, "Theme2", coins, true, 0, kSelectable, nullptr},
      {"owned video entry", kThemes, "Theme2", videos, true, 1, kSelectable, nullptr},
      {"current theme", kThemes, "Theme3", coins, true, 0, kCurrent, nullptr, "Theme3"},
      {"owned lighter", kLighters, "Lighter4", coins, true, 0, kSelectable, nullptr},
      {"current lighter", kLighters, "Lighter3", videos, true, 0, kCurrent, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreScene scene;
    scene.prefs().setString(keys::CurrentTheme, "Theme3");
    scene.prefs().setString(keys::CurrentLighter, "Lighter3");
    if (c.owned) scene.prefs().setString(c.entry, keys::kOwned);
    scene.prefs().setInt(keys::rewardCounts(c.entry), c.watched);
    EntrySetup setup = c.setup;
    setup.built = inverse(c.expected);  // so every button has to be switched
    StoreItem::buySound = true;         // left over from before: a new entry clears it
    const StoreItem& item = scene.add(c.panel, c.entry, setup);
    // Of the rows below kSelectable, only "unlocked by videos" is not owned beforehand, so it
    // alone expects the flag. The owned rows show the same button and must leave it cleared.
    EXPECT_EQ(StoreItem::buySound, !c.owned && c.expected == kSelectable) << "unlocked just now";
    EXPECT_EQ(describe(StoreScene::shown(item)), describe(c.expected));
    if (c.labelText != nullptr) {
      // Exactly one of the two labelled buttons is shown in the rows that carry a text, so if it
      // is not the buy button it is the video button.
      EXPECT_EQ(StoreScene::label(item, c.expected[kBuy] ? kBuy : kVideo), c.labelText);
    }
    // The check only asks for the scene; the load itself happens during a frame. Only the current
    // theme asks for one, and the current lighter leaves the count at 0.
    scene.harness.step();
    EXPECT_EQ(scene.e().scenes().loadCount(), c.loads != nullptr ? 1U : 0U);
    if (c.loads != nullptr) {
      EXPECT_EQ(scene.e().scenes().activeName(), c.loads);
      EXPECT_NE(scene.e().find(std::string(c.loads) + "Sky"), nullptr);
    }
  }
}

TEST(StoreItemTest, AnOwnedEntryOutsideTheThemeAndLighterPanelsKeepsItsButtons) {
  // The first set hides the select button and the second shows nothing else. Between them they
  // would reveal a change to any button, and the second also allows a tap on select.
  for (const Shown built : {Shown{true, true, false, true}, Shown{false, false, true, false}}) {
    StoreScene scene;
    scene.prefs().setString("Theme2", keys::kOwned);
    scene.prefs().setString(keys::CurrentTheme, "Theme2");
    EntrySetup setup{false, 100, 0};
    setup.built = built;
    StoreItem& item = scene.add(kGifts, "Theme2", setup);
    EXPECT_EQ(describe(StoreScene::shown(item)), describe(built));
    // The untouched placeholder shows that the price of 100 was never written, so the entry
    // skipped its labels as well as its buttons.
    EXPECT_EQ(StoreScene::label(item, kBuy), "?");
    if (built[kSelect]) {
      ASSERT_TRUE(StoreScene::tap(item, kSelect));
      EXPECT_EQ(scene.prefs().getString(keys::CurrentLighter), "") << "no panel, no choice";
    }
    EXPECT_EQ(describe(StoreScene::shown(item)), describe(built));
    scene.harness.step();
    EXPECT_EQ(scene.e().scenes().loadCount(), 0U);
  }
}

TEST(StoreItemTest, BuyingPaysThePriceAndOffersTheEntryForSelection) {
  struct Case {
    int balance;
    int price;
    bool buys;
  };
  // The first and third rows mark the boundary: a balance equal to the price buys and leaves 0,
  // while one coin less is refused and leaves 299.
  const Case cases[] = {{300, 300, true}, {1000, 300, true}, {299, 300, false}, {0, 12000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << " coins for " << c.price);
    StoreScene scene;
    scene.prefs().setInt(keys::Coins, c.balance);
    // Starting from 4 tells adding one apart from setting the value to 1: a purchase must give 5,
    // and a refusal must leave 4.
    scene.prefs().setInt(keys::StoreAlertIndicator, 4);
    scene.prefs().setString(keys::CurrentTheme, "Theme1");
    StoreItem& item = scene.add(kThemes, "Theme2", {false, c.price, 0});
    ASSERT_TRUE(StoreScene::tap(item, kBuy));
    EXPECT_EQ(scene.prefs().getInt(keys::Coins), c.buys ? c.balance - c.price : c.balance);
    EXPECT_EQ(scene.prefs().getString("Theme2"), c.buys ? keys::kOwned : "");
    EXPECT_EQ(scene.prefs().getInt(keys::StoreAlertIndicator), c.buys ? 5 : 4);
    EXPECT_EQ(scene.prefs().getString(keys::CurrentTheme), "Theme1") << "buying does not select";
    const Shown expected =
        c.buys ? Shown{false, false, true, false} : Shown{true, false, false, false};
    EXPECT_EQ(describe(StoreScene::shown(item)), describe(expected));
    EXPECT_EQ(scene.played("buy"), c.buys ? 1 : 0);
    EXPECT_EQ(scene.played("refused"), c.buys ? 0 : 1);
    // The notice exists as soon as the tap returns, so no frame is stepped before counting.
    EXPECT_EQ(scene.notices.size(), c.buys ? 0U : 1U);
  }
}

TEST(StoreItemTest, ARefusedTapShowsOneNoticeAndOneSoundPerSecondOfTapping) {
  struct Case {
    const char* name;
    bool reachable;
    const char* notice;
  };
  const Case cases[] = {
      {"too few coins", true, kNoEnoughCoin},
      {"no network for a video", false, kNoInternet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreScene scene;
    if (!c.reachable) scene.harness.app().reachable = engine::Reachability::NotReachable;
    scene.prefs().setInt(keys::Coins, 50);
    // This compares pointers, not text. It works because the table holds the constant itself; a
    // separate literal with the same letters might not compare equal.
    const bool video = c.notice == kNoInternet;
    // Both rows use the same price and video count, and the first field decides which applies. In
    // the coin row, 50 coins face a price of 100.
    StoreItem& item = scene.add(kThemes, "Theme2", {video, 100, 3});
    int mostAtOnce = 0;
    // Taps once a frame for 180 frames. With one notice let through per second that makes three
    // notices and three sounds, not 180.
    for (int frame = 0; frame < 3 * kSecond; ++frame) {
      ASSERT_TRUE(StoreScene::tap(item, video ? kVideo : kBuy));
      if (frame == 0) {
        // An assertion rather than an expectation, because the next line dereferences the first
        // notice.
        ASSERT_EQ(scene.notices.size(), 1U);
        engine::SceneObject& notice = *scene.notices.front();
        EXPECT_EQ(notice.name(), c.notice);
        EXPECT_EQ(notice.transform().parent(), &scene.storePop->transform());
        EXPECT_EQ(notice.transform().localPosition(), glm::vec3(0, -245, -240));
      }
      // Counted after the tap and before the step, when a new notice could overlap with one that
      // has not yet gone.
      mostAtOnce = std::max(mostAtOnce, scene.liveNotices());
      scene.harness.step();
    }
    EXPECT_EQ(scene.notices.size(), 3U);
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_EQ(scene.played("refused"), 3);
    scene.harness.step(kSecond + 1);
    EXPECT_EQ(scene.liveNotices(), 0) << "each notice goes after a second";
    EXPECT_EQ(scene.prefs().getInt(keys::Coins), 50);
    EXPECT_EQ(scene.prefs().getString("Theme2"), "");
    EXPECT_EQ(scene.prefs().getInt(keys::rewardCounts("Theme2")), 0);
    // A refused request must leave both flags down. A raised flag would count as a video in
    // progress and block the video buttons of all entries.
    EXPECT_FALSE(StoreItem::OnReward);
    EXPECT_FALSE(StoreItem::isStoreRV);
  }
}

// Follows one entry from 0/3 to owned and then keeps provoking further checks. The alert counter
// and buySound reveal whether the unlocking is ever repeated.
TEST(StoreItemTest, AVideoEntryIsUnlockedOnceWhenItsCountReachesTheRequirement) {
  StoreScene scene;
  scene.prefs().setInt(keys::StoreAlertIndicator, 4);
  scene.prefs().setString(keys::CurrentTheme, "Theme1");
  scene.prefs().setString("Theme1", keys::kOwned);
  scene.prefs().setString("Theme3", keys::kOwned);
  const StoreItem& first = scene.add(kThemes, "Theme1");
  const StoreItem& other = scene.add(kThemes, "Theme3", {false, 100, 0});
  StoreItem& item = scene.add(kThemes, "Theme2", {true, 0, 3});
  EXPECT_EQ(StoreScene::label(item, kVideo), "0/3");

  for (int watched = 1; watched <= 3; ++watched) {
    SCOPED_TRACE(testing::Message() << watched << " watched");
    // Lowered before each video, so that a raised flag afterwards can only come from this round.
    StoreItem::buySound = false;
    ASSERT_TRUE(StoreScene::tap(item, kVideo));
    EXPECT_TRUE(StoreItem::OnReward);
    EXPECT_TRUE(StoreItem::isStoreRV);
    EXPECT_EQ(scene.prefs().getInt(keys::rewardCounts("Theme2")), watched - 1)
        << "asking for a video credits nothing";
    // The level cycle is disabled in this scene, so nothing else answers the request and the test
    // reports the finished video itself.
    item.AfterRewardAd();  // the finished video, passed on by the level cycle
    EXPECT_FALSE(StoreItem::OnReward);
    EXPECT_FALSE(StoreItem::isStoreRV);
    // The label is written even in the round that unlocks the entry: it reads "3/3" although the
    // video button is hidden by then.
    EXPECT_EQ(StoreScene::label(item, kVideo), std::to_string(watched) + "/3");
    const bool unlocked = watched == 3;
    EXPECT_EQ(StoreItem::buySound, unlocked);
    EXPECT_EQ(scene.prefs().getInt(keys::StoreAlertIndicator), unlocked ? 5 : 4);
    EXPECT_EQ(scene.prefs().getString("Theme2"), unlocked ? keys::kOwned : "");
    const Shown expected =
        unlocked ? Shown{false, false, true, false} : Shown{false, true, false, false};
    EXPECT_EQ(describe(StoreScene::shown(item)), describe(expected));
  }

  // Later checks and selections of other entries find it owned and announce nothing.
  StoreItem::buySound = false;
  item.CheckAvailibility();
  // The order matters. Theme1 starts as the current theme and shows the marker, so its select
  // button can be tapped only after Theme3 has been chosen.
  ASSERT_TRUE(StoreScene::tap(other, kSelect));
  ASSERT_TRUE(StoreScene::tap(first, kSelect));
  EXPECT_EQ(describe(StoreScene::shown(item)), describe({false, false, true, false}));
  EXPECT_EQ(scene.prefs().getInt(keys::StoreAlertIndicator), 5);
  EXPECT_FALSE(StoreItem::buySound);
  // Choosing the unlocked entry itself replaces its select button with the marker and still counts
  // as no new unlock.
  ASSERT_TRUE(StoreScene::tap(item, kSelect));
  EXPECT_EQ(describe(StoreScene::shown(item)), describe({false, false, false, true}));
  EXPECT_EQ(scene.prefs().getInt(keys::StoreAlertIndicator), 5);
  EXPECT_FALSE(StoreItem::buySound);

  // A count that an earlier run left at the requirement is converted the same way, once.
  scene.prefs().setInt(keys::rewardCounts("Lighter5"), 2);
  // Adding the entry is enough: its first check finds 2 of 2 without the owned mark, stores the
  // mark and moves the alert counter from 5 to 6.
  const StoreItem& saved = scene.add(kLighters, "Lighter5", {true, 0, 2});
  EXPECT_EQ(scene.prefs().getString("Lighter5"), keys::kOwned);
  EXPECT_EQ(scene.prefs().getInt(keys::StoreAlertIndicator), 6);
  EXPECT_TRUE(StoreItem::buySound);
  EXPECT_EQ(describe(StoreScene::shown(saved)), describe({false, false, true, false}));
  StoreItem::buySound = false;
  ASSERT_TRUE(StoreScene::tap(first, kSelect));
  EXPECT_EQ(scene.prefs().getInt(keys::StoreAlertIndicator), 6);
  EXPECT_FALSE(StoreItem::buySound);
}

TEST(StoreItemTest, OnlyOneStoreVideoAtATime) {
  StoreScene scene(/*withLevelCycle=*/true);
  StoreItem& asked = scene.add(kThemes, "Theme2", {true, 0, 3});
  StoreItem& second = scene.add(kLighters, "Lighter4", {true, 0, 3});
  scene.harness.step();
  // Drops whatever the enabled level cycle played during its first frames, so the counts below
  // belong to the taps.
  scene.e().audioLog().clear();

  ASSERT_TRUE(StoreScene::tap(asked, kVideo));
  EXPECT_TRUE(StoreItem::OnReward);
  EXPECT_TRUE(StoreItem::isStoreRV);
  EXPECT_EQ(scene.played("tap"), 1) << "the level cycle takes the request with a tap";

  ASSERT_TRUE(StoreScene::tap(second, kVideo));
  // The one sound is still the tap of the first request. The second button is shown and takes the
  // click, but the entry ignores it while a video is pending.
  EXPECT_EQ(scene.e().audioLog().sounds().size(), 1U) << "not even a sound";
  EXPECT_TRUE(scene.notices.empty());

  // The reward is credited to the entry it is called on, so Theme2 goes to 1 and the entry whose
  // tap was ignored stays at 0.
  asked.AfterRewardAd();
  EXPECT_EQ(scene.prefs().getInt(keys::rewardCounts("Theme2")), 1);
  EXPECT_EQ(scene.prefs().getInt(keys::rewardCounts("Lighter4")), 0);
  EXPECT_EQ(StoreScene::label(second, kVideo), "0/3");

  // With the video over, the other entry's button works again.
  ASSERT_TRUE(StoreScene::tap(second, kVideo));
  EXPECT_TRUE(StoreItem::OnReward);
  EXPECT_EQ(scene.played("tap"), 2);
}

// Checks that a selection changes only the preference of its own panel, and that the music follows
// the theme even when a lighter is chosen.
TEST(StoreItemTest, SelectingMakesTheEntryCurrentAndRestartsTheThemeMusic) {
  struct Case {
    const char* name;
    std::string_view panel;
    const char* entry;
    const char* themeBefore;
    const char* music;
    const char* loads;  // nullptr: no scene is loaded
  };
  const Case cases[] = {
      {"a day theme", kThemes, "Theme3", "Theme2", "day", "Theme3"},
      {"a night theme", kThemes, "Theme2", "Theme3", "night", "Theme2"},
      {"a lighter under a day theme", kLighters, "Lighter2", "Theme3", "day", nullptr},
      {"a lighter under a night theme", kLighters, "Lighter2", "Theme2", "night", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreScene scene;
    scene.prefs().setString(keys::CurrentTheme, c.themeBefore);
    scene.prefs().setString(keys::CurrentLighter, "Lighter1");
    for (const char* owned : {"Theme2", "Theme3", "Lighter1", "Lighter2"})
      scene.prefs().setString(owned, keys::kOwned);
    // All four entries exist before the tap, because the test also watches the previously current
    // entry refresh its buttons.
    const StoreItem& theme2 = scene.add(kThemes, "Theme2");
    const StoreItem& theme3 = scene.add(kThemes, "Theme3");
    const StoreItem& lighter1 = scene.add(kLighters, "Lighter1");
    const StoreItem& lighter2 = scene.add(kLighters, "Lighter2");
    const bool lighter = c.panel == kLighters;
    // The store shows one panel at a time.
    scene.showPanel(lighter ? kThemes : kLighters, false);
    scene.harness.step();  // the current theme's scene, asked for by its entry's first check
    // The current theme's entry has already caused a load by now, so the later check compares
    // against this count and not against zero.
    const std::size_t loadsBefore = scene.e().scenes().loadCount();
    engine::AudioSource& music = *scene.sound->musicSource;
    // Clearing the clip and the loop flag makes the restart visible: both must be set again by the
    // selection, even if the same music was playing before.
    music.clip = nullptr;
    music.loop = false;
    scene.e().audioLog().clear();

    // The string_view makes this a comparison of text. Comparing the two const char pointers would
    // depend on where the literals are stored.
    const StoreItem& chosen =
        lighter ? lighter2 : (c.entry == std::string_view("Theme2") ? theme2 : theme3);
    ASSERT_TRUE(StoreScene::tap(chosen, kSelect));

    EXPECT_EQ(scene.prefs().getString(keys::CurrentTheme), lighter ? c.themeBefore : c.entry);
    EXPECT_EQ(scene.prefs().getString(keys::CurrentLighter), lighter ? c.entry : "Lighter1");
    ASSERT_NE(music.clip, nullptr);
    EXPECT_EQ(music.clip->name, c.music);
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(scene.played(c.music), 1);
    EXPECT_EQ(scene.played("tap"), 1);
    // The entry that was current shows select again; the chosen one the marker.
    const StoreItem& previous =
        lighter ? lighter1 : (c.entry == std::string_view("Theme2") ? theme3 : theme2);
    EXPECT_EQ(describe(StoreScene::shown(chosen)), describe({false, false, false, true}));
    EXPECT_EQ(describe(StoreScene::shown(previous)), describe({false, false, true, false}));

    scene.harness.step();
    // A theme adds exactly one load, which happens in the frame just stepped. A lighter adds none.
    EXPECT_EQ(scene.e().scenes().loadCount(), loadsBefore + (c.loads != nullptr ? 1 : 0));
    if (c.loads != nullptr) {
      EXPECT_EQ(scene.e().scenes().activeName(), c.loads);
    }

    // The marker of the current entry does nothing.
    scene.e().audioLog().clear();
    // The tap returns true because the marker is a button that is shown; the empty log and
    // unchanged buttons show that it has no effect.
    ASSERT_TRUE(StoreScene::tap(chosen, kSelected));
    EXPECT_TRUE(scene.e().audioLog().sounds().empty());
    EXPECT_EQ(describe(StoreScene::shown(chosen)), describe({false, false, false, true}));
  }
}

}  // namespace
