/*
 * Launches the coins of a reward payout and lowers the earnings label, keeping no state between
 * calls. A missing popup, start picture, mover or counter skips only the step that depends on it.
 */
#include "game/economy/Payout.h"

#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/SceneLookup.h"
#include "game/SceneNames.h"
#include "game/economy/CoinMover.h"

namespace game::payout {

void launchCoin(engine::Engine& engine, std::string_view popup, std::string_view earnings,
                const engine::Text* counterLabel, std::int32_t value) {
  engine::SceneObject& coin = engine.instantiate("Coin");
  if (engine::SceneObject* parent = scene::required(engine, popup)) {
    // Parented before it is positioned, so the start position set below is the last one written.
    coin.transform().setParent(&parent->transform(), false);
  }
  if (engine::SceneObject* from = scene::required(engine, earnings)) {
    if (engine::Transform* start = scene::requiredChild(engine, *from, names::EarningsCoin)) {
      coin.transform().setPosition(start->position());
    }
  }
  if (auto* mover = coin.getComponent<CoinMover>()) {
    if (counterLabel != nullptr) {
      if (const engine::Transform* counter = counterLabel->transform().parent()) {
        mover->TargetPos = counter->position();
      }
    }
    mover->IncreaseVal = value;
  }
}

// The label's own text is the running total: "100" less 4 becomes "96". Text that doesn't start
// with a number counts as 0, so the same call would show "-4".
void countDown(engine::Text* label, std::int32_t by) {
  if (label == nullptr) return;
  const std::string_view text = label->text();
  int shown = 0;
  std::from_chars(text.data(), text.data() + text.size(), shown);
  label->setText(std::to_string(shown - by));
}

}  // namespace game::payout
