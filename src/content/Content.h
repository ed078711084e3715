#pragma once

namespace engine {
class Engine;
}

namespace content {

// Registers every scene, template and asset of the game with the engine. Missing or malformed
// content throws engine::ConfigurationFault naming it.
void registerAll(engine::Engine& engine);

// The loading screen, build index 0, where the app opens: a bar that fills, then the game scene.
void registerLoadingScene(engine::Engine& engine);
inline constexpr int kLoadingSceneBuildIndex = 0;

// Has the loading screen paint the pictures the game scene opens with, for a run that draws
// them: a headless run, which draws nothing, leaves them unpainted.
void preparePictures(engine::Engine& engine);

// The game scene, build index 1: the square, the crowd, the lighter, the camera rigs, the UI
// and the sound; all of it outlives the theme scenes loaded over it.
void registerGameScene(engine::Engine& engine);
inline constexpr int kGameSceneBuildIndex = 1;

// Set-ups, skins and animation sets (content/setups, content/materials, content/animation).
void registerSetUps(engine::Engine& engine);
void registerAnimations(engine::Engine& engine);
// The nine sky themes (content/themes).
void registerThemes(engine::Engine& engine);
// "Coin", "NoInternet", "NoEnoughCoin" and "VideoNotReady" (content/templates).
void registerTemplates(engine::Engine& engine);

}  // namespace content
