#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
}  // namespace engine

namespace platform {

class SimulatedAds;

// How the simulated networks' screens look; the app hands in the game's pictures.
struct AdOverlayLooks {
  std::shared_ptr<const engine::Sprite> card;    // the advert itself
  std::shared_ptr<const engine::Sprite> close;   // the interstitial's close button
  std::shared_ptr<const engine::Sprite> skip;    // the rewarded video's skip button
  std::shared_ptr<const engine::Sprite> banner;  // the strip of a loaded banner
};

// What the simulated ad networks put on screen in the window, drawn with the game's own UI on
// a canvas above every other: a full-screen advert while a show is pending (an interstitial
// with a close button; a rewarded video that counts down to its reward, with a skip button),
// and a loaded banner at the bottom. Like a real network's view, it lives outside the game's
// scenes and survives their loads.
class SimulatedAdOverlay : public engine::Component {
 public:
  static constexpr double kVideoSeconds = 5;       // a rewarded video plays this long
  static constexpr double kCloseAfterSeconds = 1;  // an interstitial can be closed after this

  // Builds the overlay's canvas into the world; the objects are kept across scene loads.
  static SimulatedAdOverlay& build(engine::Engine& engine, SimulatedAds& ads,
                                   const AdOverlayLooks& looks);

  // The player's buttons.
  void close();
  void skip();

 protected:
  void update() override;

 private:
  void showFullScreen(bool visible);

  SimulatedAds* ads_ = nullptr;
  engine::Ref<engine::SceneObject> fullScreen_;
  engine::Ref<engine::SceneObject> closeButton_;
  engine::Ref<engine::SceneObject> skipButton_;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::Text> caption_;
  engine::Ref<engine::SceneObject> banner_;
  bool showing_ = false;
  double shownAt_ = 0;
  int shownSeconds_ = -1;
};

}  // namespace platform
