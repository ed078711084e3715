#pragma once

#include <array>
#include <string_view>

// Every object of the game scene that the game finds by name or by path, or knows by its name.
// The content creates these objects with these names and the game looks them up with them, so a
// rename is one edit here. A path is written out as the game asks for it; the test that builds
// the game scene resolves every entry of kLookups, so a path that no longer leads anywhere fails
// there rather than silently in a payout.
namespace game::names {

// The square's scenery; each level's set-up is placed under it.
inline constexpr std::string_view City = "City";

// The interface's two canvases, under one parent.
inline constexpr std::string_view MainParentObj = "MainParentObj";
inline constexpr std::string_view UICanvas = "UICanvas";
inline constexpr std::string_view StoreCanvas = "StoreCanvas";
// The area of each reward popup that a notice ("NoInternet", ...) is shown in.
inline constexpr std::string_view SafeArea = "SafeArea";

// The children of both popups' earnings rows: the amount, and the coin picture that each payout
// coin sets off from.
inline constexpr std::string_view EarningsText = "Text";
inline constexpr std::string_view EarningsCoin = "Coin";

// The level-complete popup: the payout's coins fly inside it.
inline constexpr std::string_view CompletePopup = "CompletePopup";
inline constexpr std::string_view CompletePopupSafeArea =
    "MainParentObj/UICanvas/CompletePopup/SafeArea";
inline constexpr std::string_view Earnings = "Earnings";
inline constexpr std::string_view multiplier = "multiplier";

// The daily reward's popup.
inline constexpr std::string_view RewardPop = "RewardPop";
inline constexpr std::string_view RewardPopSafeArea = "MainParentObj/UICanvas/RewardPop/SafeArea";
inline constexpr std::string_view DailyRewardEarnings = "DailyRewardEarnings";
inline constexpr std::string_view multiplierSprite = "multiplierSprite";

// The store screen, which holds the store's notices, and its two tab panels: an entry is a theme
// or a lighter by the name of the panel it sits in.
inline constexpr std::string_view StorePop = "StorePop";
inline constexpr std::string_view StorePopPath = "MainParentObj/StoreCanvas/StorePop";
inline constexpr std::string_view ThemePanel = "ThemePanel";
inline constexpr std::string_view LighterPanel = "LighterPanel";

// The courtyard's tray: its content holds a heading before each group's cards, named by the
// group's number (0 to 5) and by each card's set-up (0 to 51) after these.
inline constexpr std::string_view TrayHeading = "Heading-";
inline constexpr std::string_view TrayCard = "Card-";

// Parts of a set-up the game knows a fuse by: the fuse's tag, and the holder a fuse that burns
// down hangs from (other fuses have none).
inline constexpr std::string_view FuseTag = "string";
inline constexpr std::string_view FuseHolder = "StringParent";

// What the game resolves in the game scene: the object `path` leads to (a name, or a slash path,
// as the engine's find takes it) and, where `child` is given, that object's child of that name.
struct Lookup {
  std::string_view path;
  std::string_view child = {};
};

// Each name or path above that the game looks up or compares in the game scene. The set-up's parts
// are not here: they come with each level's set-up, and not every set-up has a holder.
inline constexpr std::array kLookups = {
    Lookup{City},
    Lookup{CompletePopup},
    Lookup{CompletePopupSafeArea},
    Lookup{Earnings},
    Lookup{Earnings, EarningsText},
    Lookup{Earnings, EarningsCoin},
    Lookup{multiplier},
    Lookup{RewardPop},
    Lookup{RewardPopSafeArea},
    Lookup{DailyRewardEarnings},
    Lookup{DailyRewardEarnings, EarningsText},
    Lookup{DailyRewardEarnings, EarningsCoin},
    Lookup{multiplierSprite},
    Lookup{StorePopPath},
    Lookup{ThemePanel},
    Lookup{LighterPanel},
};

}  // namespace game::names
