#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Engine;
class Input;
class SceneObject;
}  // namespace engine

namespace game {

// The photo mode: the camera button of the in-game panel (or the photo key) opens it during a
// level, before the ignition as well as after. While it is open:
// - every canvas but its own is hidden, and its own shows only the shutter, the slow-motion
//   switch and the close button, and takes every press, so nothing of the level reacts;
// - the game's time stands still, or runs at a quarter of its speed in slow motion;
// - a camera of its own takes the picture: it starts where the view is and turns, tilts and
//   zooms within the view's own bounds, by the real clock, whatever the game's time does. The
//   level's camera rig, its view controllers and their gates are never touched, so closing
//   leaves the view, the lighter and the level exactly where the photo mode found them.
// The shutter asks the loop for a picture of its frame, which is drawn without the controls.
// The back key and the photo key close it.
class PhotoMode : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using Picture = std::shared_ptr<const engine::Sprite>;

  static constexpr double kSlowMotionScale = 0.25;

  // The in-game panel's camera button, shown while a level is played.
  ObjectRef PhotoBtn;
  // The photo mode's own canvas, shown while it is open; under it the controls and, beneath
  // them, a picture-less graphic over the whole screen that takes the presses.
  engine::Ref<engine::Canvas> PhotoCanvas;
  ObjectRef Controls;
  engine::Ref<engine::Image> PressCatcher;
  engine::Ref<engine::Image> SlowMotionImage;
  Picture SlowMotionOn, SlowMotionOff;
  // The photo camera and its rig, shown while open; the rig takes the view rig's place, the
  // camera the main camera's place in it.
  ObjectRef PhotoRig;
  engine::Ref<engine::Camera> PhotoCam;

  void OnPhotoBtn();
  void OnShutter();
  void OnSlowMotion();
  void OnClosePhoto();

  // Whether the scene's photo mode is open; false without one.
  static bool IsOpen(const engine::Engine& engine);
  bool isOpen() const { return open_; }
  bool slowMotion() const { return slowMotion_; }
  // The photo camera's turn and tilt in degrees, for tests.
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }

 protected:
  void update() override;

 private:
  // During a level: the home panel, the settings, the store and the level popup are hidden.
  bool levelInPlay() const;
  // The photo key does what a tap on the camera button would: only while the button is shown
  // and nothing covers it, and never while a finger is down (a lighter in mid-drag would be left
  // hanging until the photo mode closes).
  bool photoKeyOpens() const;
  // The photo camera where the view is, turned, tilted and zoomed as it is.
  void placeAtTheView(const engine::Camera& main);
  void steer(const engine::Input& input);
  void pinch(const engine::Input& input);
  void showSlowMotion();

  bool open_ = false;
  bool slowMotion_ = false;
  double timeScaleBefore_ = 1;
  std::vector<engine::Ref<engine::Canvas>> hiddenCanvases_;
  engine::Ref<engine::Camera> mainCamera_;
  ObjectRef selectionBefore_;
  // The frame the shutter was pressed in, drawn without the controls.
  std::int64_t shutterFrame_ = -1;
  std::int64_t openedFrame_ = -1;
  float yaw_ = 0;
  float pitch_ = 0;
  float scaleTarget_ = 0;
  bool canTurn_ = true;          // a pinch holds the turn until every finger is up
  bool pressOnControl_ = false;  // the press began on a control, not on the view
};

}  // namespace game
