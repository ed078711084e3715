#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace game {

// The steps both reward popups take for each of a payout's flying coins.
namespace payout {

inline constexpr int kCoinsPerPayout = 25;
inline constexpr int kBaseReward = 100;
// Each coin carries a 25th of the reward before its multiplier.
inline constexpr int kCoinShare = kBaseReward / kCoinsPerPayout;
// Between two coins.
inline constexpr double kCoinInterval = 0.05;

// A coin from the "Coin" template, parented under the popup named `popup`, set off from the
// coin picture (names::EarningsCoin) under the object named `earnings` towards the counter that
// holds `counterLabel`, carrying `value` coins.
void launchCoin(engine::Engine& engine, std::string_view popup, std::string_view earnings,
                const engine::Text* counterLabel, std::int32_t value);

// The earnings label counts down by what a coin carries. It holds only the decimal text the
// popup writes.
void countDown(engine::Text* label, std::int32_t by);

}  // namespace payout

}  // namespace game
