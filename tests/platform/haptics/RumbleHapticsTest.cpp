/*
 * Checks which rumble pattern each haptic preset gets and which controllers a haptic request
 * reaches. SDL events are handed to the haptics, which drive a fake set of controllers; the fake
 * notes its successful opens, its closes and its rumbles in a journal that the tests read
 * afterwards. Instance ids in the fake differ from device indices, so mixing up the two shows in
 * the results.
 */
#include "platform/haptics/RumbleHaptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/haptics/RumblePattern.h"

namespace {

using engine::HapticPreset;
using platform::RumblePattern;

// The pattern test walks this list to compare presets with one another, so a preset left out is
// not checked for a feel of its own.
constexpr HapticPreset kPresets[] = {HapticPreset::Selection, HapticPreset::LightImpact,
                                     HapticPreset::MediumImpact, HapticPreset::RigidImpact};

// What the controllers were asked to do; outlives the haptics that own the controllers.
struct ControllerJournal {
  std::set<int> failingDevices;  // device indices that cannot be opened
  std::vector<int> opened;
  std::vector<int> closed;
  // Instance id and pattern of each rumble, in the order of the calls.
  std::vector<std::pair<int, RumblePattern>> rumbles;
};

// Device index n opens as instance 100 + n.
class FakeControllers : public platform::GameControllers {
 public:
  explicit FakeControllers(ControllerJournal& journal) : journal_(journal) {}
  std::optional<int> open(int deviceIndex) override {
    // A refused device leaves before anything is noted, so `opened` holds successes only.
    if (journal_.failingDevices.contains(deviceIndex)) return std::nullopt;
    journal_.opened.push_back(100 + deviceIndex);
    return 100 + deviceIndex;
  }
  void close(int instanceId) override { journal_.closed.push_back(instanceId); }
  void rumble(int instanceId, const RumblePattern& pattern) override {
    journal_.rumbles.emplace_back(instanceId, pattern);
  }

 private:
  // Held by reference: a test must declare its journal before the haptics, so that the journal is
  // still there when they are destroyed and close their controllers.
  ControllerJournal& journal_;
};

// SDL gives `which` two meanings: a device index when a controller is added, an instance id when
// one is removed. Callers must pass the kind that fits the type.
SDL_Event controllerEvent(Uint32 type, Sint32 which) {
  SDL_Event event{};
  event.type = type;
  event.cdevice.which = which;
  return event;
}

// A `controllerId` of -1 means every controller; from 0 up it counts the connected ones in the
// order they were connected. It is neither a device index nor an instance id.
engine::HapticRequest request(HapticPreset preset, int controllerId, bool rumble = true) {
  return {.preset = preset,
          .fallBackToVibration = false,
          .rumbleControllers = rumble,
          .controllerId = controllerId};
}

TEST(RumblePattern, GivesEachPresetAFeltPatternOfItsOwn) {
  std::vector<RumblePattern> seen;
  for (HapticPreset preset : kPresets) {
    const RumblePattern pattern = platform::rumblePattern(preset);
    EXPECT_GT(pattern.durationMs, 0U);
    EXPECT_GT(pattern.lowFrequency + pattern.highFrequency, 0);
    // Comparing with the earlier patterns only is enough to cover each pair once: four presets
    // make six comparisons.
    for (const RumblePattern& other : seen)
      EXPECT_FALSE(pattern == other) << "two presets feel the same";
    seen.push_back(pattern);
  }
  const auto strength = [](const RumblePattern& p) { return p.lowFrequency + p.highFrequency; };
  const RumblePattern selection = platform::rumblePattern(HapticPreset::Selection);
  const RumblePattern light = platform::rumblePattern(HapticPreset::LightImpact);
  const RumblePattern medium = platform::rumblePattern(HapticPreset::MediumImpact);
  const RumblePattern rigid = platform::rumblePattern(HapticPreset::RigidImpact);
  for (const RumblePattern& other : {light, medium, rigid}) {
    EXPECT_LT(selection.durationMs, other.durationMs) << "a selection is the shortest tick";
    EXPECT_LT(strength(selection), strength(other)) << "and the lightest";
    // Equality is allowed because the loop also compares the rigid pattern with itself.
    EXPECT_LE(other.highFrequency, rigid.highFrequency) << "a rigid impact is the sharpest";
  }
  EXPECT_LT(light.lowFrequency, medium.lowFrequency);
  EXPECT_LT(light.highFrequency, medium.highFrequency);
  EXPECT_LT(rigid.durationMs, medium.durationMs);
  EXPECT_GT(rigid.highFrequency, rigid.lowFrequency);
}

TEST(RumbleHaptics, RumblesTheControllersARequestNames) {
  struct Case {
    const char* what;
    std::vector<int> addedDevices;
    std::set<int> failingDevices;
    engine::HapticRequest request;
    std::vector<int> rumbled;  // instance ids, in order
  };
  // Indices select from the list of open controllers. Devices 3 and 0, added in that order, make
  // the list 103, 100, so index 0 rumbles 103. When device 1 will not open, devices 0 to 2 make
  // the list 100, 102, and index 1 rumbles 102.
  const Case cases[] = {
      {"none connected", {}, {}, request(HapticPreset::LightImpact, -1), {}},
      {"every controller", {0, 1}, {}, request(HapticPreset::RigidImpact, -1), {100, 101}},
      {"the second connected", {0, 1}, {}, request(HapticPreset::Selection, 1), {101}},
      {"an index past the last", {0, 1}, {}, request(HapticPreset::Selection, 2), {}},
      {"a negative index other than every", {0, 1}, {}, request(HapticPreset::Selection, -2), {}},
      {"controllers not asked for", {0, 1}, {}, request(HapticPreset::MediumImpact, -1, false), {}},
      {"connection order, not device order",
       {3, 0},
       {},
       request(HapticPreset::Selection, 0),
       {103}},
      {"one that would not open",
       {0, 1, 2},
       {1},
       request(HapticPreset::MediumImpact, -1),
       {100, 102}},
      {"indices skip it", {0, 1, 2}, {1}, request(HapticPreset::MediumImpact, 1), {102}},
      {"announced twice, rumbled once", {0, 0}, {}, request(HapticPreset::LightImpact, -1), {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerJournal journal;
    journal.failingDevices = c.failingDevices;
    // New haptics and a new journal for each case, so no controller stays connected from the case
    // before.
    platform::RumbleHaptics haptics(std::make_unique<FakeControllers>(journal));
    for (int device : c.addedDevices)
      haptics.handle(controllerEvent(SDL_CONTROLLERDEVICEADDED, device));
    haptics.play(c.request);

    std::vector<int> rumbled;
    for (const auto& [id, pattern] : journal.rumbles) {
      rumbled.push_back(id);
      EXPECT_EQ(pattern, platform::rumblePattern(c.request.preset));
    }
    EXPECT_EQ(rumbled, c.rumbled);
  }
}

TEST(RumbleHaptics, ForgetsAndClosesRemovedControllers) {
  ControllerJournal journal;
  {
    // The inner block ends the life of the haptics before the last check, which looks for the
    // closes made as they are destroyed.
    platform::RumbleHaptics haptics(std::make_unique<FakeControllers>(journal));
    for (int device : {0, 1, 2})
      haptics.handle(controllerEvent(SDL_CONTROLLERDEVICEADDED, device));
    // Removal names the instance id; an unknown one and other events change nothing.
    haptics.handle(controllerEvent(SDL_CONTROLLERDEVICEREMOVED, 100));
    haptics.handle(controllerEvent(SDL_CONTROLLERDEVICEREMOVED, 555));
    haptics.handle(controllerEvent(SDL_JOYDEVICEADDED, 7));
    EXPECT_EQ(journal.closed, std::vector<int>{100});
    EXPECT_EQ(haptics.connected(), (std::vector<int>{101, 102}));

    // With 100 gone the later controllers move up, so index 0 now means 101.
    haptics.play(request(HapticPreset::Selection, 0));
    haptics.play(request(HapticPreset::Selection, -1));
    std::vector<int> rumbled;
    for (const auto& rumble : journal.rumbles)
      rumbled.push_back(rumble.first);
    // The first 101 comes from the request for index 0; the 101 and 102 after it come from the
    // request for every controller.
    EXPECT_EQ(rumbled, (std::vector<int>{101, 101, 102}));
  }
  // The rest are closed with the haptics.
  EXPECT_EQ(journal.closed, (std::vector<int>{100, 101, 102}));
}

}  // namespace
