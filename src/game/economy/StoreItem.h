#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "game/ClassWideState.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class SoundManager;

// One entry of the store: a sky theme or a lighter, unlocked with coins or with rewarded videos,
// then selectable. Its key in the preference store is its own object name ("Theme4",
// "Lighter2"); its children are, in order, the buy button, the watch-video button, the select
// button and the marker of the current entry, and its fourth ancestor is its panel
// ("ThemePanel" or "LighterPanel"). The stored state alone decides which of the four is shown.
class StoreItem : public engine::Component {
 public:
  bool IsAdBased = false;  // unlocked by rewarded videos instead of coins
  std::int32_t RequiredCoinAmount = 0;
  std::int32_t RequiredAdsAmount = 0;

 private:
  engine::Ref<engine::Button> coinButton;
  engine::Ref<engine::Button> adButton;
  engine::Ref<engine::Button> selectButton;
  engine::Ref<engine::Button> selectedButton;
  engine::Ref<engine::Text> CoinText;
  engine::Ref<engine::Text> AdsText;
  std::string categoryName;

 public:
  // The level cycle plays the purchase sound on its next frame when this is set.
  static inline bool buySound = false;
  FS_CLASS_WIDE(StoreItem, buySound);

 private:
  // A notice of this entry is on screen; further notices wait until it is gone.
  bool NoInternetTextWaiter = false;

 public:
  // A store video is in progress: every watch-video button of the store is inert.
  static inline bool OnReward = false;
  FS_CLASS_WIDE(StoreItem, OnReward);
  // The store's pending-reward flag for the reward routing.
  static inline bool isStoreRV = false;
  FS_CLASS_WIDE(StoreItem, isStoreRV);

  // Shows the buttons and labels that fit the stored state. A video entry whose watched count
  // has just reached its requirement becomes owned here, announced once.
  void CheckAvailibility();
  // The buy button: pays the price if the balance allows, else the not-enough-coins notice.
  void OnCoin();
  // The watch-video button: asks the level cycle for a video on this entry's behalf.
  void OnRewardAd();
  // A video asked for by this entry has finished: it counts towards the unlock.
  void AfterRewardAd();
  // The select button: makes this the current theme or lighter and restarts the music.
  void OnSelect();
  // The marker of the current entry is a button that does nothing.
  void OnSelected();
  void OnTrueInternetWaiter();

 protected:
  void awake() override;

 private:
  bool isTheme() const;
  bool isLighter() const;
  void showButtons(bool buy, bool watchVideo, bool select, bool selected);
  void showOwned();
  void showNotice(std::string_view templatePath);
  void restartMusic(SoundManager& sound);

  std::vector<StoreItem*> entries_;  // the store's active entries, refreshed after a selection

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("IsAdBased", IsAdBased);
    out.add("NoInternetTextWaiter", NoInternetTextWaiter);
    out.add("buySound", buySound);
    out.add("OnReward", OnReward);
    out.add("isStoreRV", isStoreRV);
  }
};

}  // namespace game
