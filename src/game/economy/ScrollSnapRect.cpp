/*
 * Pages a scroll view by moving its content between precomputed positions. setUp lays the pages
 * out and fills _pagePositions, which the jump, the glide and the nearest-page search all index.
 * Buttons and finished drags end in LerpToPage, which only stores a target; update then moves the
 * content towards it frame by frame. Until setUp has found the scroll view and its content,
 * _pagePositions stays empty and page turns do nothing.
 */
#include "game/economy/ScrollSnapRect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace game {

namespace {

// A glide ends once the content is closer than half a unit to its page.
constexpr float kSnapDistanceSquared = 0.25F;

}  // namespace

// The first matching item wins. A stored value that matches none changes nothing here, so the
// pager keeps the page it was on.
void ScrollSnapRect::onEnable() {
  const StartingPageTable table = startingPageTable();
  const std::string stored = engine().prefs().getString(table.key);
  for (const ItemPage& entry : table.items) {
    if (entry.item == stored) {
      openOnPage(entry.page, table.iconsSetDirectly);
      return;
    }
  }
}

// Sets the pager up even when onEnable found no match. After a match it repeats the set-up and
// lands on the same page, because openOnPage has stored it in startingPage.
void ScrollSnapRect::start() {
  setUp();
}

void ScrollSnapRect::openOnPage(std::int32_t page, std::int32_t iconsSetDirectly) {
  _currentPage = page;
  // setUp jumps to startingPage, not to _currentPage; without this line the content would go back
  // to the old starting page.
  startingPage = page;
  // The set-up below only marks the new page's icon: the one marked while the panel was last
  // open is cleared here.
  engine::SceneObject* row = pageSelectionIcons.get();
  for (std::int32_t i = 0; row != nullptr && i < iconsSetDirectly; ++i) {
    if (static_cast<std::size_t>(i) >= row->transform().childCount()) break;
    auto* icon =
        row->transform().child(static_cast<std::size_t>(i)).object().getComponent<engine::Image>();
    if (icon != nullptr) icon->setSprite(i == page ? selectedPage : unselectedPage);
  }
  setUp();
}

// Runs again on every opening with a match, so all it derives is rebuilt, apart from the button
// listeners. A missing scroll view, rect or content ends it early and leaves the buttons unhooked.
void ScrollSnapRect::setUp() {
  _scrollRectComponent = object().getComponent<engine::ScrollView>();
  _scrollRectRect = object().getComponent<engine::RectTransform>();
  engine::ScrollView* scroll = _scrollRectComponent.get();
  if (scroll == nullptr || !_scrollRectRect) return;
  _container = scroll->content();
  if (!_container) return;
  _pageCount = static_cast<std::int32_t>(_container->transform().childCount());

  if (scroll->horizontal() && !scroll->vertical()) {
    _horizontal = true;
  } else if (!scroll->horizontal() && scroll->vertical()) {
    _horizontal = false;
  } else {
    engine().log().warning(
        "Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    _horizontal = true;
  }

  // The order matters: a glide left running would pull the content off the page set here, SetPage
  // needs the positions from SetPagePositions, and InitPageSelection must rebuild the icon list
  // before an icon is marked.
  _lerp = false;
  SetPagePositions();
  SetPage(startingPage);
  InitPageSelection();
  // The page SetPage settled on: the same as startingPage whenever that names a page.
  if (_showPageSelection) SetPageSelection(_currentPage);

  // Hooked once only: a second listener on the same button would make one tap turn two pages.
  if (!buttonsHooked_) {
    buttonsHooked_ = true;
    hookButton(nextButton, &ScrollSnapRect::NextScreen);
    hookButton(prevButton, &ScrollSnapRect::PreviousScreen);
  }
}

void ScrollSnapRect::hookButton(const engine::Ref<engine::SceneObject>& button,
                                void (ScrollSnapRect::*turn)()) {
  engine::SceneObject* target = button.get();
  if (target == nullptr) return;
  auto* clickable = target->getComponent<engine::Button>();
  if (clickable == nullptr) return;
  // The button may outlive its pager.
  clickable->onClick().addListener([pager = engine::Ref<ScrollSnapRect>(this), turn] {
    if (ScrollSnapRect* alive = pager.get()) (alive->*turn)();
  });
}

// Pages are centred around the middle of the content, and each stored position is the negated
// child position, which brings that page into view. With a width of 300 and three pages the
// children sit at x = -300, 0 and 300, so the content positions are 300, 0 and -300. Vertical
// pages run downwards: a height of 200 and two pages give children at y = 100 and -100.
void ScrollSnapRect::SetPagePositions() {
  engine::RectTransform* container = _container.get();
  if (container == nullptr || !_scrollRectRect) return;
  // Whole units throughout, halves truncated, so the pages tile without seams.
  const glm::vec2 viewport = _scrollRectRect->sizeDelta();
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  std::int32_t containerWidth = 0;
  std::int32_t containerHeight = 0;
  if (_horizontal) {
    width = static_cast<std::int32_t>(viewport.x);
    offsetX = width / 2;
    containerWidth = width * _pageCount;
    _fastSwipeThresholdMaxLimit = width;
  } else {
    height = static_cast<std::int32_t>(viewport.y);
    offsetY = height / 2;
    containerHeight = height * _pageCount;
    _fastSwipeThresholdMaxLimit = height;
  }

  container->setSizeDelta(
      {static_cast<float>(containerWidth), static_cast<float>(containerHeight)});
  container->setAnchoredPosition(
      {static_cast<float>(containerWidth / 2), static_cast<float>(containerHeight / 2)});

  _pagePositions.clear();
  const engine::Transform& pages = container->transform();
  for (std::int32_t i = 0; i < _pageCount; ++i) {
    const glm::vec2 childPosition =
        _horizontal
            ? glm::vec2(static_cast<float>(i * width - containerWidth / 2 + offsetX), 0)
            : glm::vec2(0, static_cast<float>(-(i * height - containerHeight / 2 + offsetY)));
    auto* page =
        pages.child(static_cast<std::size_t>(i)).object().getComponent<engine::RectTransform>();
    if (page != nullptr) page->setAnchoredPosition(childPosition);
    // Added even for a child without a RectTransform, so that an index here is always the child's
    // index too.
    _pagePositions.push_back(-childPosition);
  }
}

// Needs at least one page: with none the upper bound would be -1, below the lower one, which
// std::clamp does not allow. Both callers return first in that case.
int ScrollSnapRect::clampedPage(int aPageIndex) const {
  return std::clamp(aPageIndex, 0, static_cast<int>(_pagePositions.size()) - 1);
}

void ScrollSnapRect::SetPage(int aPageIndex) {
  engine::RectTransform* container = _container.get();
  if (container == nullptr || _pagePositions.empty()) return;
  const int page = clampedPage(aPageIndex);
  container->setAnchoredPosition(_pagePositions[static_cast<std::size_t>(page)]);
  _currentPage = page;
}

// _currentPage becomes the target at once, before the content arrives. A second tap during a glide
// therefore counts on from there: two quick taps on page 0 head for page 2. Past either end the
// clamp glides back to the end page.
void ScrollSnapRect::LerpToPage(int aPageIndex) {
  if (_pagePositions.empty()) return;
  const int page = clampedPage(aPageIndex);
  _lerpTo = _pagePositions[static_cast<std::size_t>(page)];
  _lerp = true;
  _currentPage = page;
}

void ScrollSnapRect::NextScreen() {
  LerpToPage(_currentPage + 1);
}

void ScrollSnapRect::PreviousScreen() {
  LerpToPage(_currentPage - 1);
}

int ScrollSnapRect::GetNearestPage() {
  engine::RectTransform* container = _container.get();
  if (container == nullptr) return _currentPage;
  const glm::vec2 position = container->anchoredPosition();
  // Only a strictly nearer page wins, so of equally near pages the first one is taken.
  int nearest = _currentPage;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < _pagePositions.size(); ++i) {
    const glm::vec2 apart = position - _pagePositions[i];
    const float distance = glm::dot(apart, apart);
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

// Each frame covers a share of the distance left, so the glide slows as it nears the page. At a
// decelerationRate of 10 and a frame of 0.02 s the share is 0.2: 300 units left become 240, then
// 192. The cap at 1 keeps a long frame from overshooting.
void ScrollSnapRect::update() {
  if (!_lerp) return;
  engine::RectTransform* container = _container.get();
  if (container == nullptr) return;
  const float rate = decelerationRate * static_cast<float>(engine().time().deltaTime());
  const float share = std::clamp(std::min(rate, 1.0F), 0.0F, 1.0F);
  const glm::vec2 from = container->anchoredPosition();
  glm::vec2 position = from + (_lerpTo - from) * share;
  const glm::vec2 left = position - _lerpTo;
  // Shrinking by a share may never reach the target exactly, so the last bit is jumped. The scroll
  // view's leftover velocity is cleared along with it.
  if (glm::dot(left, left) < kSnapDistanceSquared) {
    position = _lerpTo;
    _lerp = false;
    if (engine::ScrollView* scroll = _scrollRectComponent.get()) scroll->setVelocity({0, 0});
  }
  container->setAnchoredPosition(position);
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRect::InitPageSelection() {
  _showPageSelection = unselectedPage != nullptr && selectedPage != nullptr;
  if (!_showPageSelection) return;
  engine::SceneObject* row = pageSelectionIcons.get();
  if (row == nullptr || row->transform().childCount() != static_cast<std::size_t>(_pageCount)) {
    engine().log().warning(
        "Different count of pages and selection icons - will not show page selection");
    _showPageSelection = false;
    return;
  }
  // No icon counts as marked yet, so the next SetPageSelection can't return early, even for the
  // same page.
  _previousPageSelectionIndex = -1;
  _pageSelectionImages.clear();
  for (std::size_t i = 0; i < row->transform().childCount(); ++i) {
    auto* icon = row->transform().child(i).object().getComponent<engine::Image>();
    if (icon == nullptr) {
      engine().log().warning("Page selection icon at position " + std::to_string(i) +
                             " is missing Image component");
    }
    // A missing image is stored as well, to keep icon and page indices equal; iconImage then
    // yields nullptr and SetPageSelection skips it.
    _pageSelectionImages.emplace_back(icon);
  }
}

engine::Image* ScrollSnapRect::iconImage(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _pageSelectionImages.size()) return nullptr;
  return _pageSelectionImages[static_cast<std::size_t>(index)].get();
}

// Called on every frame of a glide and on drag moves, so it touches the sprites only when the page
// changes.
void ScrollSnapRect::SetPageSelection(int aPageIndex) {
  if (_previousPageSelectionIndex == aPageIndex) return;
  if (_previousPageSelectionIndex >= 0) {
    if (engine::Image* previous = iconImage(_previousPageSelectionIndex)) {
      previous->setSprite(unselectedPage);
      previous->setNativeSize();
    }
  }
  if (engine::Image* current = iconImage(aPageIndex)) {
    current->setSprite(selectedPage);
    current->setNativeSize();
  }
  _previousPageSelectionIndex = aPageIndex;
}

void ScrollSnapRect::onBeginDrag(const engine::PointerEventData& /*data*/) {
  _dragging = false;
  // Stops a running glide, which would otherwise keep moving the content during the drag.
  // _currentPage still names that glide's target.
  _lerp = false;
  // A drag released before its first move has not moved the content: it ends on the nearest
  // page rather than measuring from an earlier drag.
  if (engine::RectTransform* container = _container.get()) {
    _timeStamp = static_cast<float>(engine().time().unscaledTime());
    _startPosition = container->anchoredPosition();
  }
}

void ScrollSnapRect::onDrag(const engine::PointerEventData& /*data*/) {
  engine::RectTransform* container = _container.get();
  if (container == nullptr) return;
  // The first move takes time and position afresh, so a press held still before moving doesn't use
  // up the flick time.
  if (!_dragging) {
    _dragging = true;
    _timeStamp = static_cast<float>(engine().time().unscaledTime());
    _startPosition = container->anchoredPosition();
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void ScrollSnapRect::onEndDrag(const engine::PointerEventData& /*data*/) {
  engine::RectTransform* container = _container.get();
  if (container == nullptr) return;
  const glm::vec2 position = container->anchoredPosition();
  // Positive towards later pages on either axis.
  const float difference =
      _horizontal ? _startPosition.x - position.x : position.y - _startPosition.y;
  const float held = static_cast<float>(engine().time().unscaledTime()) - _timeStamp;
  const float moved = std::abs(difference);
  // All three limits are strict. With the default thresholds and an 800-unit viewport, 150 units
  // in 0.2 s is a flick; the same 150 in 0.5 s is not, and neither is a drag of 800 or more, which
  // goes to the nearest page.
  const bool flick = held < fastSwipeThresholdTime &&
                     moved > static_cast<float>(fastSwipeThresholdDistance) &&
                     moved < static_cast<float>(_fastSwipeThresholdMaxLimit);
  if (flick) {
    // Counts from _currentPage, not from the nearest page: a short flick turns the page although
    // the content is still closest to the old one.
    LerpToPage(difference > 0 ? _currentPage + 1 : _currentPage - 1);
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

}  // namespace game
