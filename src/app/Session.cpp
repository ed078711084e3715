#include "app/Session.h"

#include <string>
#include <utility>

#include "game/ClassWideState.h"
#include "platform/SimulatedAds.h"

namespace app {

Session::FreshClassWideState::FreshClassWideState() {
  game::resetClassWideState();
}

Session::Session(const Device& device, Options options)
    : store_(device.storage),
      engine_({store_, device.app, device.input, device.haptics, device.ads.mobileAds(),
               device.ads.rewardedVideoAds()},
              options.seed),
      seed_(options.seed) {
  engine_.log().setSink(std::move(options.logSink));
  engine_.log().debug("seed " + std::to_string(seed_));
  // A device without a network gets no advert.
  device.ads.followReachability(device.app);
  content::registerAll(engine_);
  engine_.scenes().load(options.firstScene);
}

}  // namespace app
