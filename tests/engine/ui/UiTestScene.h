/*
 * Builds UI objects for tests and plays pointer gestures on them. The builders stack: a button
 * starts as an image and an image as a rect, so each adds its own component to the object the
 * simpler builder made. A gesture converts its canvas point to a screen pixel, queues the input on
 * the harness's finger and steps the frames for it, so a test can check the outcome right after
 * the call.
 */
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A headless engine with UI builders in canvas units and a finger that points at canvas points.
// Buttons made here write their name into `clicked` when they click.
class UiScene {
 public:
  enginetest::EngineHarness harness;
  // Bound to the engine inside `harness`, so it must stay declared after it: members are
  // initialised in declaration order.
  engine::Engine& engine = harness.engine();
  std::vector<std::string> clicked;

  engine::SceneObject& canvas(const std::string& name, int sortOrder = 0) {
    engine::SceneObject& root = engine.createObject(name);
    root.addComponent<engine::Canvas>().setSortOrder(sortOrder);
    return root;
  }

  engine::SceneObject& rect(const std::string& name, engine::SceneObject& parent, glm::vec2 center,
                            glm::vec2 size) {
    engine::SceneObject& made = engine.createObject(name, &parent.transform());
    auto& rectTransform = made.addComponent<engine::RectTransform>();
    rectTransform.setAnchoredPosition(center);
    rectTransform.setSizeDelta(size);
    return made;
  }

  engine::SceneObject& image(const std::string& name, engine::SceneObject& parent, glm::vec2 center,
                             glm::vec2 size) {
    engine::SceneObject& made = rect(name, parent, center, size);
    made.addComponent<engine::Image>();
    return made;
  }

  engine::Button& button(const std::string& name, engine::SceneObject& parent, glm::vec2 center,
                         glm::vec2 size) {
    engine::SceneObject& made = image(name, parent, center, size);
    auto& added = made.addComponent<engine::Button>();
    // The listener keeps a pointer to this scene, so the scene must stay at its address while its
    // buttons can click. The name is captured by value because the caller's string may be gone by
    // then.
    added.onClick().addListener([this, name] { clicked.push_back(name); });
    return added;
  }

  glm::vec2 pixel(glm::vec2 canvasPoint) {
    // Reads the screen at the time of the call, so a point is converted for the size the screen
    // has then.
    return engine::Canvas::canvasToScreen(engine.screen(), canvasPoint);
  }

  // Each runs the frames it queues.
  void press(glm::vec2 canvasPoint) {
    harness.finger().press(pixel(canvasPoint));
    harness.step();
  }
  void dragTo(glm::vec2 canvasPoint, int frames) {
    harness.finger().dragTo(pixel(canvasPoint), frames);
    // Steps as many frames as the drag was queued for, so none of it is left over for the next
    // gesture.
    harness.step(frames);
  }
  void hold(int frames) {
    harness.finger().hold(frames);
    harness.step(frames);
  }
  void release() {
    harness.finger().release();
    harness.step();
  }
  void tap(glm::vec2 canvasPoint) {
    // Press and release each step a frame, so a tap takes two.
    press(canvasPoint);
    release();
  }
};

// A second drag handler, as a game controller beside a scroll view would be.
class DragProbe : public engine::Component, public engine::DragHandler {
 public:
  std::vector<std::string> events;
  std::vector<engine::PointerEventData> data;

  void onBeginDrag(const engine::PointerEventData& event) override { note("begin", event); }
  void onDrag(const engine::PointerEventData& event) override { note("drag", event); }
  void onEndDrag(const engine::PointerEventData& event) override { note("end", event); }

 private:
  // Appends to both lists together, so events[i] names the callback that received data[i]. The
  // event is stored as a copy and can be read after the callback has returned.
  void note(const char* what, const engine::PointerEventData& event) {
    events.emplace_back(what);
    data.push_back(event);
  }
};

}  // namespace uitest
