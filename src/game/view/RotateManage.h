#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {
class Engine;
class Input;
}  // namespace engine

namespace game {

// On the camera rig: a one-finger horizontal drag turns the view about the vertical axis, a
// pinch zooms, the near/far button toggles the view; the rig's uniform scale carries the view
// nearer or farther. Nothing moves while the camera is being reset, the home panel is shown, a
// UI element is selected, or before the lighter allows it.
class RotateManage : public engine::Component {
 public:
  static constexpr float kYawPerAxisUnit = 2.5F;
  static constexpr float kScaleSpeed = 100;  // scale units per second

  float rotationYAxis = 0;
  engine::Ref<engine::Camera> subCam;
  bool IsFar = false;
  glm::vec3 scaleVal{0, 0, 0};
  bool CameraResetOn = false;
  glm::quat rotation{0, 0, 0, 0};
  float ScaleVal = 15;

  // Toggles near and far; with a UI element selected (the button was tapped) it also taps.
  void CheckDistance();

  // The pinch's zoom: the field of view after two fingers went from `oldDistance` to
  // `newDistance` apart, kept within the bounds of the view whose rig scale is `rigScale`;
  // between the two views it stays as it is.
  static float pinchedFieldOfView(float fieldOfView, float oldDistance, float newDistance,
                                  float rigScale);
  // The rig scale a field of view asks for, before the view's bounds.
  float scaleFor(float fieldOfView) const;
  // `scale` within the bounds of the far or the near view.
  float withinView(float scale, bool far) const;

  // The pinch's zoom, which the courtyard keeps aside while it lends the view to free play.
  struct Pinch {
    float fieldOfView = 0;
    float current = 0;
    float change = 0;
  };
  Pinch pinch() const;
  void setPinch(const Pinch& pinch);

  // Read by tests.
  bool isRotating() const { return _isRotating; }
  bool tapAllowed() const { return canTap; }
  float nativeFieldOfView() const { return NativeVal; }
  float currentFieldOfView() const { return currentVal; }
  float startScale() const { return CurScale; }
  float fieldOfViewChange() const { return ValDiff; }

 protected:
  void start() override;
  void update() override;

 private:
  void OnPinch(float oldDistance, float newDistance);
  bool pinchStep();  // false when an ended touch stops the frame

  // Shared with CamRot, which obeys the same gates and hint.
  friend class CamRot;
  // No UI selection, the home panel hidden and the lighter allowing it; a peer that is missing
  // keeps the view still.
  static bool viewMayTurn(engine::Engine& engine);
  // The first one-finger turn or tilt retires the swipe hint for good.
  static void retireSwipeHint(engine::Engine& engine);
  // While the photo mode has the fingers the view only keeps up with them: a finger that lands
  // then does not find a stale flag when the view is the player's again.
  static void keepUpWithFingers(const engine::Input& input, bool& isRotating, bool& canTap);

  bool _isRotating = false;
  bool canTap = true;
  float NativeVal = 0;
  float currentVal = 0;
  float CurScale = 0;
  float NearMin = 7;
  float NearMax = 15;
  float FarMin = 45;
  float FarMax = 135;
  float ValDiff = 0;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("rotationYAxis", rotationYAxis);
    out.add("IsFar", IsFar);
    out.add("CameraResetOn", CameraResetOn);
    out.add("ScaleVal", ScaleVal);
    out.add("isRotating", _isRotating);
    out.add("canTap", canTap);
    out.add("currentVal", currentVal);
    out.add("CurScale", CurScale);
    out.add("ValDiff", ValDiff);
  }
};

}  // namespace game
