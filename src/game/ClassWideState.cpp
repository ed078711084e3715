#include "game/ClassWideState.h"

#include "game/ads/AdsCotroller.h"
#include "game/audio/SoundManager.h"
#include "game/economy/DailyReward.h"
#include "game/economy/StoreItem.h"
#include "game/flow/UIManager.h"
#include "game/flow/UnDestroyable.h"

namespace game {

void resetClassWideState() {
  UIManager::resetClassState();
  UnDestroyable::resetClassState();
  SoundManager::resetClassState();
  AdsCotroller::resetClassState();
  DailyReward::resetClassState();
  StoreItem::resetClassState();
}

}  // namespace game
