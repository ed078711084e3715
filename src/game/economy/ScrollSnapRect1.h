#pragma once

#include "game/economy/ScrollSnapRect.h"

namespace game {

// The theme panel's pager: nine themes, four to a page, on three pages.
class ScrollSnapRect1 : public ScrollSnapRect {
 protected:
  StartingPageTable startingPageTable() const override;
};

}  // namespace game
