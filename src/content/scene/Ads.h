#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace content {

// The game scene's ad controllers: the banner and the rewarded ads under `root`, and the
// interstitial controller on an object of its own, which it keeps alive across scene loads.
void buildAds(engine::Engine& engine, engine::SceneObject& root);

}  // namespace content
