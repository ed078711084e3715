#pragma once

#include <string>
#include <string_view>

// Everything the game remembers between runs, as keys of the preference store. Each key is used
// with one type only. "Absent" is what a key reads before its first write (0 or "").
namespace game::keys {

// Start-up markers
inline constexpr std::string_view firstaa = "firstaa";  // string: "" or kFirstRunMarker
inline constexpr std::string_view DefaultVals =
    "DefaultVals";  // int: 1 once first-run defaults are written

// Settings (int: 1 on, 0 off; a toggle leaves any other value alone)
inline constexpr std::string_view SoundPref = "SoundPref";    // also the volume of every effect
inline constexpr std::string_view MusicPref = "MusicPref";    // music plays at 0.3 when exactly 1
inline constexpr std::string_view HapticPref = "HapticPref";  // presets play only when exactly 1
inline constexpr std::string_view admusic = "admusic";  // int: MusicPref saved while a video plays
// The picture's comfort, off until the player turns it on (absent reads 0): the bursts' light,
// glow and glitter calmed and the shake left out; and a still view, without push-in or shake.
inline constexpr std::string_view ReduceFlashingPref = "ReduceFlashingPref";
inline constexpr std::string_view ReduceMotionPref = "ReduceMotionPref";

// Level cycle
inline constexpr std::string_view count = "count";                // int: set-ups left in the bag
inline constexpr std::string_view LevelChange = "LevelChange";    // int: bag position of this level
inline constexpr std::string_view FirstCracker = "FirstCracker";  // int: 1 after the first level
inline constexpr std::string_view LevelText = "LevelText";        // int: levels completed

// Economy and store
inline constexpr std::string_view Coins = "Coins";                // int: the balance, never cached
inline constexpr std::string_view CurrentTheme = "CurrentTheme";  // string: "Theme1".."Theme9"
inline constexpr std::string_view CurrentLighter =
    "CurrentLighter";  // string: "Lighter1".."Lighter8"
inline constexpr std::string_view StoreAlertIndicator =
    "StoreAlertIndicator";  // int: unlock events
inline constexpr std::string_view NEXT_DAILY_REWARD_TIME = "NEXT_DAILY_REWARD_TIME";  // string
inline constexpr std::string_view FirstReward =
    "FirstReward";  // int: 1 once the daily timer is set

// Hints and counters
inline constexpr std::string_view HandAnim = "HandAnim";  // int: 1 after the first ignition
inline constexpr std::string_view SwipeAnim =
    "SwipeAnim";                                          // int: 1 after the first turn of the view
inline constexpr std::string_view InterAds = "InterAds";  // int: rewards taken without a video
inline constexpr std::string_view MultiSkyShotExplodInt = "MultiSkyShotExplodInt";  // int

// Free play (keys of our own)
// The set-ups the player has completed a level with: 52 characters, '1' at each such set-up's
// number and '0' elsewhere.
inline constexpr std::string_view FreePlaySetUps = "FreePlaySetUps";

// Values with a meaning of their own
inline constexpr std::string_view kFirstRunMarker = "123456";  // in firstaa: the app ran before
inline constexpr std::string_view kOwned = "IsAvailable";      // in a store item key: owned
// StoreAlertIndicator at this value hides the store alert: every item not owned from the start
// (9 themes and 8 lighters, less Theme1 and Lighter1) has been unlocked.
inline constexpr int kStoreItemsToUnlock = 15;

// Store item keys are the entries' object names, "Theme1".."Theme9" and "Lighter1".."Lighter8";
// these two are owned and selected from the first run on.
inline constexpr std::string_view kFirstTheme = "Theme1";
inline constexpr std::string_view kFirstLighter = "Lighter1";

// Keys built at run time
// The level bag: "player0", "player1", ... hold the set-up numbers at those bag positions.
std::string player(int index);
// The key of a store item's watched-video count, e.g. "Theme4RewardCounts".
std::string rewardCounts(std::string_view storeItemKey);
// The courtyard's save slots, "FreePlayShow0" to "FreePlayShow9": a saved show's text.
std::string freePlayShow(int slot);

}  // namespace game::keys
