/*
 * Expands one macro list into string constants, and builds the names of the numbered pictures from
 * a prefix and a number. The resulting strings are the keys that paintedPicture and paintPicture
 * look up among the painters by exact, case-sensitive comparison, so "AWESOME!" and "awesome!" are
 * different pictures. Fixed and numbered names share that one flat set, and the lookup takes the
 * first painter that matches, so a new name must differ from those in both groups. The compiler
 * catches a misspelt constant, but a name without a painter shows up only at run time, as a
 * ConfigurationFault.
 */
#pragma once

#include <string>

// Every picture the game paints, by name: the painters in content/pictures and the scenes that
// show them take their names from here, so a name is spelled once. FS_PICTURE(constant, name).
// Some pictures come in numbered series, named by the functions below.
#define FS_PICTURES(FS_PICTURE)                        \
  FS_PICTURE(kAppIcon, "app icon")                     \
  FS_PICTURE(kPlay, "play")                            \
  FS_PICTURE(kClaim, "claim")                          \
  FS_PICTURE(kSelect, "select")                        \
  FS_PICTURE(kSelected, "selected")                    \
  FS_PICTURE(kPrivacyPolicy, "privacy policy")         \
  FS_PICTURE(kBuy, "buy")                              \
  FS_PICTURE(kWatchVideo, "watch video")               \
  FS_PICTURE(kSkip, "skip")                            \
  FS_PICTURE(kNoThanks, "no thanks")                   \
  FS_PICTURE(kAlert, "alert")                          \
  FS_PICTURE(kRoundButton, "round button")             \
  FS_PICTURE(kHome, "home")                            \
  FS_PICTURE(kSettings, "settings")                    \
  FS_PICTURE(kStore, "store")                          \
  FS_PICTURE(kBack, "back")                            \
  FS_PICTURE(kClose, "close")                          \
  FS_PICTURE(kPrevious, "previous")                    \
  FS_PICTURE(kNext, "next")                            \
  FS_PICTURE(kDailyReward, "daily reward")             \
  FS_PICTURE(kThemesOn, "themes on")                   \
  FS_PICTURE(kThemesOff, "themes off")                 \
  FS_PICTURE(kLightersOn, "lighters on")               \
  FS_PICTURE(kLightersOff, "lighters off")             \
  FS_PICTURE(kPageDot, "page dot")                     \
  FS_PICTURE(kPageDotSelected, "page dot selected")    \
  FS_PICTURE(kGrinning, "grinning")                    \
  FS_PICTURE(kStarEyes, "star eyes")                   \
  FS_PICTURE(kParty, "party")                          \
  FS_PICTURE(kLaughing, "laughing")                    \
  FS_PICTURE(kZoomIn, "zoom in")                       \
  FS_PICTURE(kZoomOut, "zoom out")                     \
  FS_PICTURE(kPhoto, "photo")                          \
  FS_PICTURE(kShutter, "shutter")                      \
  FS_PICTURE(kSlowMotionOn, "slow motion on")          \
  FS_PICTURE(kSlowMotionOff, "slow motion off")        \
  FS_PICTURE(kSoundOn, "sound on")                     \
  FS_PICTURE(kSoundOff, "sound off")                   \
  FS_PICTURE(kMusicOn, "music on")                     \
  FS_PICTURE(kMusicOff, "music off")                   \
  FS_PICTURE(kHapticsOn, "haptics on")                 \
  FS_PICTURE(kHapticsOff, "haptics off")               \
  FS_PICTURE(kFlashingOn, "reduce flashing on")        \
  FS_PICTURE(kFlashingOff, "reduce flashing off")      \
  FS_PICTURE(kMotionOn, "reduce motion on")            \
  FS_PICTURE(kMotionOff, "reduce motion off")          \
  FS_PICTURE(kHand, "hand")                            \
  FS_PICTURE(kSwipe, "swipe")                          \
  FS_PICTURE(kCoin, "coin")                            \
  FS_PICTURE(kCoinCounter, "coin counter")             \
  FS_PICTURE(kClaimNow, "claim now")                   \
  FS_PICTURE(kLoadingSpark, "loading spark")           \
  FS_PICTURE(kAwesome, "AWESOME!")                     \
  FS_PICTURE(kBoom, "BOOM!")                           \
  FS_PICTURE(kSuper, "SUPER!")                         \
  FS_PICTURE(kWow, "WOW!")                             \
  FS_PICTURE(kTitle, "title")                          \
  FS_PICTURE(kLoadingBackground, "loading background") \
  FS_PICTURE(kSettingsPanel, "settings panel")         \
  FS_PICTURE(kDailyPopup, "daily popup")               \
  FS_PICTURE(kStoreCard, "store card")                 \
  FS_PICTURE(kNotice, "notice")                        \
  FS_PICTURE(kNoInternet, "no internet")               \
  FS_PICTURE(kNotEnoughCoins, "not enough coins")      \
  FS_PICTURE(kAdCard, "ad card")                       \
  FS_PICTURE(kBanner, "banner")                        \
  FS_PICTURE(kLoadingBarFrame, "loading bar frame")    \
  FS_PICTURE(kLoadingBar, "loading bar")               \
  FS_PICTURE(kStoreBackground, "store background")     \
  FS_PICTURE(kFreePlay, "free play")                   \
  FS_PICTURE(kChainOn, "chain on")                     \
  FS_PICTURE(kChainOff, "chain off")                   \
  FS_PICTURE(kMinus, "minus")                          \
  FS_PICTURE(kPlus, "plus")                            \
  FS_PICTURE(kSave, "save")                            \
  FS_PICTURE(kLoad, "load")                            \
  FS_PICTURE(kTrayHeading, "tray heading")             \
  FS_PICTURE(kShowsPanel, "shows panel")               \
  FS_PICTURE(kShowSlot, "show slot")

namespace content::pic {

// Turns one list entry into one constant: FS_PICTURE(kPlay, "play") becomes kPlay = "play". Being
// inline, the constants can sit in a header included by many sources without duplicate
// definitions. They are plain character pointers, so compare them as std::string or
// std::string_view; == between two of them compares addresses.
#define FS_PICTURE_NAME(constant, name) inline constexpr const char* constant = name;
// The list takes the macro to apply as its argument, so it can be expanded again elsewhere with a
// different one. That is why only the helper is undefined afterwards and FS_PICTURES stays.
FS_PICTURES(FS_PICTURE_NAME)
#undef FS_PICTURE_NAME

// The store's previews, "theme 1" to "theme 9" and "lighter 1" to "lighter 8", the level
// complete popup's multipliers, "2" to "5", and the courtyard's cards, "card 0" to "card 51",
// one for each set-up.
inline constexpr int kThemePreviews = 9;
// Like the themes, the lighters count from 1, so the count is also the last valid number and a
// loop over them runs to it inclusive.
inline constexpr int kLighterPreviews = 8;
inline constexpr int kFirstMultiplier = 2;
// Both ends of the multiplier range are inclusive: 2 to 5 is 5 - 2 + 1 = 4 pictures.
inline constexpr int kLastMultiplier = 5;
// Cards count from 0, unlike the previews, so the last valid number is kCards - 1 = 51 and a loop
// must stop before kCards.
inline constexpr int kCards = 52;
// The number is not checked against kThemePreviews: theme(10) still returns "theme 10", and the
// mistake surfaces when that picture is looked up.
inline std::string theme(int n) {
  return "theme " + std::to_string(n);
}
inline std::string lighter(int n) {
  return "lighter " + std::to_string(n);
}
// The name is the bare number without a prefix, so multiplier(3) is "3"; another series named by
// number alone would collide with it.
inline std::string multiplier(int n) {
  return std::to_string(n);
}
// Takes the set-up's zero-based index unchanged, so set-up 0 gives "card 0". Adding one here would
// leave the first card unused and ask for a "card 52" that is outside the range.
inline std::string card(int setUp) {
  return "card " + std::to_string(setUp);
}

}  // namespace content::pic
