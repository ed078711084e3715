#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/EngineFixture.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/flow/UIManager.h"
#include "game/play/LighterManage.h"
#include "game/view/CamRot.h"
#include "game/view/RotateManage.h"

namespace viewtest {

// The square's camera rig as the view controllers see it, after its first frame: the rig
// (RotateManage, scale 15) carries the main camera and the tilting child (CamRot); the zoom
// camera starts at a field of view of 60. The lighter already allows turning, the home panel is
// hidden and the swipe hint is shown. The level cycle only holds what the view reads, so it is
// left disabled.
class ViewScene {
 public:
  static constexpr float kStartFov = 60;
  static constexpr float kStartScale = 15;

  ViewScene() {
    engine::Engine& e = harness.engine();
    {
      engine::World::BuildScope scope(e.world());
      engine::SceneObject& ui = e.createObject("UI");
      uiManager = &ui.addComponent<game::UIManager>();
      uiManager->setEnabled(false);
      homePanel = &e.createObject("GamePlayPop", &ui.transform());
      homePanel->setActive(false);
      swipeHint = &e.createObject("SwipePopUp", &ui.transform());
      nearFarButton = &e.createObject("DistanceBtn", &ui.transform());
      engine::SceneObject& iconObject = e.createObject("Icon", &nearFarButton->transform());
      icon = &iconObject.addComponent<engine::Image>();
      uiManager->GamePlayPop = homePanel;
      uiManager->SwipePopUp = swipeHint;
      uiManager->DistanceBtn = nearFarButton;
      uiManager->DistanceBtnImage = &iconObject;
      uiManager->ZoomIn = zoomIn;
      uiManager->ZoomOut = zoomOut;

      rigObject = &e.createObject("CameraRig");
      rigObject->transform().setLocalScale(glm::vec3(kStartScale));
      engine::SceneObject& mainCamera = e.createObject("MainCamera", &rigObject->transform());
      engine::SceneObject& tiltObject = e.createObject("Tilt", &rigObject->transform());
      engine::SceneObject& zoomCamera = e.createObject("ZoomCamera", &tiltObject.transform());
      zoomCam = &zoomCamera.addComponent<engine::Camera>();
      zoomCam->fieldOfView = kStartFov;
      rotate = &rigObject->addComponent<game::RotateManage>();
      rotate->subCam = zoomCam;
      tilt = &tiltObject.addComponent<game::CamRot>();

      engine::SceneObject& lighterObject = e.createObject("Lighter");
      lighter = &lighterObject.addComponent<game::LighterManage>();
      lighter->cam = &mainCamera.addComponent<engine::Camera>();
      lighter->OnCheckRotation = true;
    }
    harness.step();
  }

  engine::Engine& engine() { return harness.engine(); }
  engine::Transform& rig() { return rigObject->transform(); }
  engine::Transform& tiltTransform() { return tilt->transform(); }

  // One frame with these fingers down (ids 0, 1, ...); the pointer button follows finger 0.
  void touch(const std::vector<glm::vec2>& fingers) {
    engine::InputFrame frame;
    for (std::size_t i = 0; i < fingers.size(); ++i)
      frame.fingers.push_back({static_cast<int>(i), fingers[i], false});
    frame.pointerHeld = !fingers.empty();
    frame.pointerPosition = fingers.empty() ? harness.input().last().pointerPosition : fingers[0];
    harness.input().push(frame);
    harness.step();
  }

  // Lifts every finger: that frame still reports them, as ended; the next one has none.
  void liftAll() {
    touch({});
    touch({});
  }

  // Presses one finger (that frame only arms the drag), then drags it by `offset` in `frames`
  // equal steps, keeping it down.
  void drag(glm::vec2 from, glm::vec2 offset, int frames) {
    touch({from});
    for (int i = 1; i <= frames; ++i)
      touch({from + offset * (static_cast<float>(i) / static_cast<float>(frames))});
  }

  // Two frames with two fingers: they land `fromDistance` apart, then stand `toDistance` apart.
  void pinch(float fromDistance, float toDistance) {
    const glm::vec2 center(540, 960);
    touch({center - glm::vec2(fromDistance / 2, 0), center + glm::vec2(fromDistance / 2, 0)});
    touch({center - glm::vec2(toDistance / 2, 0), center + glm::vec2(toDistance / 2, 0)});
  }

  // Puts the rig at `scale` with a target the scale step keeps it at (or near, when the target
  // lies outside the view's range).
  void placeRig(float scale, bool far) {
    rig().setLocalScale(glm::vec3(scale));
    rotate->IsFar = far;
    rotate->ScaleVal = scale;
  }

  static std::shared_ptr<const engine::Sprite> picture(std::string name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    return sprite;
  }

  enginetest::EngineHarness harness;
  std::shared_ptr<const engine::Sprite> zoomIn = picture("ZoomIn");
  std::shared_ptr<const engine::Sprite> zoomOut = picture("ZoomOut");
  game::UIManager* uiManager = nullptr;
  game::LighterManage* lighter = nullptr;
  game::RotateManage* rotate = nullptr;
  game::CamRot* tilt = nullptr;
  engine::Camera* zoomCam = nullptr;
  engine::Image* icon = nullptr;
  engine::SceneObject* homePanel = nullptr;
  engine::SceneObject* swipeHint = nullptr;
  engine::SceneObject* nearFarButton = nullptr;
  engine::SceneObject* rigObject = nullptr;
};

}  // namespace viewtest
