#include "content/scene/Ads.h"

#include "content/scene/SceneKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdBanner.h"
#include "game/ads/AdsCotroller.h"
#include "game/ads/RVInter.h"
#include "game/ads/demoads.h"

namespace content {

void buildAds(engine::Engine& engine, engine::SceneObject& root) {
  engine::SceneObject& ads = kit::object(engine, "Ads", &root);
  kit::object(engine, "AdBanner", &ads).addComponent<game::AdBanner>();
  kit::object(engine, "RewardedVideo", &ads).addComponent<game::demoads>();
  kit::object(engine, "RewardedInterstitial", &ads).addComponent<game::RVInter>();
  // The ad controller keeps itself alive from its first frame on; the theme that the level cycle
  // loads while this scene starts comes before that frame, so the scene keeps it from the start.
  engine::SceneObject& controller = kit::object(engine, "AdsCotroller");
  controller.addComponent<game::AdsCotroller>();
  engine.keepOnLoad(controller);
}

}  // namespace content
