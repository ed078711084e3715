#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

namespace engine {
class SceneObject;
}

namespace game {

// Turns the free scrolling of a store panel's scroll view into paging. The scroll view's content
// holds the pages as its children, one viewport wide (or high) each; when a drag ends the content
// glides to the next or previous page after a quick flick, else to the nearest one. Optional
// buttons turn one page, and a row of icons marks the page nearest to the view.
//
// Every time its panel opens, a pager jumps straight to the page holding the stored selection;
// the two store pagers differ only in which key they read and how its items map to pages.
class ScrollSnapRect : public engine::Component, public engine::DragHandler {
 public:
  using Picture = std::shared_ptr<const engine::Sprite>;

  // A stored selection value and the page that holds it.
  struct ItemPage {
    std::string_view item;
    std::int32_t page;
  };
  // Where a pager looks for the page to open on: the preference key holding the selection, the
  // page of each item it can name, and how many icons are set straight away on a match.
  struct StartingPageTable {
    std::string_view key;
    std::span<const ItemPage> items;
    std::int32_t iconsSetDirectly;
  };

  std::int32_t startingPage = 0;
  float fastSwipeThresholdTime = 0.3F;
  std::int32_t fastSwipeThresholdDistance = 100;
  float decelerationRate = 10;
  engine::Ref<engine::SceneObject> prevButton;
  engine::Ref<engine::SceneObject> nextButton;
  Picture unselectedPage;
  Picture selectedPage;
  engine::Ref<engine::SceneObject> pageSelectionIcons;  // children: one icon per page, in order

 private:
  std::int32_t _fastSwipeThresholdMaxLimit = 0;
  engine::Ref<engine::ScrollView> _scrollRectComponent;
  engine::Ref<engine::RectTransform> _scrollRectRect;
  engine::Ref<engine::RectTransform> _container;
  bool _horizontal = false;
  std::int32_t _pageCount = 0;

 public:
  std::int32_t _currentPage = 0;

 private:
  bool _lerp = false;
  glm::vec2 _lerpTo{0, 0};
  std::vector<glm::vec2> _pagePositions;
  bool _dragging = false;
  float _timeStamp = 0;
  glm::vec2 _startPosition{0, 0};
  bool _showPageSelection = false;
  std::int32_t _previousPageSelectionIndex = 0;
  std::vector<engine::Ref<engine::Image>> _pageSelectionImages;

 public:
  void onBeginDrag(const engine::PointerEventData& data) override;
  void onDrag(const engine::PointerEventData& data) override;
  void onEndDrag(const engine::PointerEventData& data) override;

  // Read by tests.
  const std::vector<glm::vec2>& pagePositions() const { return _pagePositions; }
  std::int32_t fastSwipeThresholdMaxLimit() const { return _fastSwipeThresholdMaxLimit; }
  bool horizontalPaging() const { return _horizontal; }
  bool isGliding() const { return _lerp; }
  bool showsPageSelection() const { return _showPageSelection; }

 protected:
  virtual StartingPageTable startingPageTable() const = 0;

  void onEnable() override;
  void start() override;
  void update() override;

  void SetPagePositions();
  void SetPage(int aPageIndex);
  void LerpToPage(int aPageIndex);
  void InitPageSelection();
  void SetPageSelection(int aPageIndex);
  int GetNearestPage();
  void NextScreen();
  void PreviousScreen();

 private:
  void setUp();
  void hookButton(const engine::Ref<engine::SceneObject>& button, void (ScrollSnapRect::*turn)());
  void openOnPage(std::int32_t page, std::int32_t iconsSetDirectly);
  // The image of icon `index`, or nullptr when that icon has none or does not exist.
  engine::Image* iconImage(int index) const;
  int clampedPage(int aPageIndex) const;

  bool buttonsHooked_ = false;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("currentPage", _currentPage);
    out.add("lerp", _lerp);
    out.add("lerpTo", _lerpTo);
    out.add("dragging", _dragging);
    out.add("timeStamp", _timeStamp);
    out.add("startPosition", _startPosition);
  }
};

}  // namespace game
