/*
 * Pairs one balance with its formatted text, which show compares against the label.
 */
#include "game/economy/CoinLabel.h"

#include "game/economy/NumberSystem.h"

namespace game {

const std::string& CoinLabel::textFor(std::int32_t coins) {
  // An empty coins_ differs from every number, so even a first 0 is formatted.
  if (coins_ != coins) {
    coins_ = coins;
    text_ = NumberSystem::GetAbreviation(coins);
  }
  return text_;
}

void CoinLabel::show(engine::Text& label, std::int32_t coins) {
  const std::string& text = textFor(coins);
  if (label.text() != text) label.setText(text);
}

}  // namespace game
