#pragma once

#include <string_view>

#include <glm/glm.hpp>

// Small UI templates the controllers instantiate by path while the game runs.
namespace content::templates {

// A flying coin: a coin picture carrying game::CoinMover, made to be parented under a popup.
inline constexpr std::string_view kCoin = "Coin";
inline constexpr glm::vec2 kCoinSize{90, 90};

// The short notice shown over a popup when a video is asked for without a network.
inline constexpr std::string_view kNoInternet = "NoInternet";
inline constexpr glm::vec2 kNoticeSize{700, 120};
inline constexpr std::string_view kNoInternetMessage = "No internet connection";
// The notice for a video asked for before the network has one to show.
inline constexpr std::string_view kVideoNotReady = "VideoNotReady";
inline constexpr std::string_view kVideoNotReadyMessage = "Video not ready";
// The store's notice for a price the balance does not reach.
inline constexpr std::string_view kNoEnoughCoin = "NoEnoughCoin";
inline constexpr std::string_view kNoEnoughCoinMessage = "Not enough coins";

}  // namespace content::templates
