#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/Text.h"

namespace game {

// A coin counter's text: the balance is read every frame, but its abbreviation is formatted
// only when the balance differs from the last one shown, and a label is written only when its
// text differs (so a label something else wrote over is put right on the next frame).
class CoinLabel {
 public:
  // The abbreviation of `coins`, as NumberSystem::GetAbreviation gives it.
  const std::string& textFor(std::int32_t coins);
  void show(engine::Text& label, std::int32_t coins);

 private:
  std::optional<std::int32_t> coins_;
  std::string text_;
};

}  // namespace game
