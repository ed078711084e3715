#pragma once

#include "game/economy/ScrollSnapRect.h"

namespace game {

// The lighter panel's pager: eight lighters, four to a page, on two pages.
class ScrollSnapRect2 : public ScrollSnapRect {
 protected:
  StartingPageTable startingPageTable() const override;
};

}  // namespace game
