/*
 * Builds the simulated OS services behind one pointer and hands them to the engine as a table,
 * while tests reach the same objects through the accessors.
 */
#include "support/HeadlessServices.h"

#include "platform/HeadlessAppServices.h"
#include "platform/RecordingHaptics.h"
#include "platform/SimulatedAds.h"

namespace testsupport {

// `ads` is declared after `app`, which it follows, and so is destroyed before it.
struct HeadlessServices::Twins {
  platform::HeadlessAppServices app;
  platform::RecordingHaptics haptics;
  platform::SimulatedAds ads;
};

HeadlessServices::HeadlessServices() : twins_(std::make_unique<Twins>()) {
  twins_->ads.followReachability(twins_->app);
}

// Defined here because unique_ptr needs the complete Twins to delete it.
HeadlessServices::~HeadlessServices() = default;

engine::Engine::Services HeadlessServices::services(engine::PreferenceStore& prefs,
                                                    engine::InputSource& input) {
  // Filled by position, so the order must match Services.
  return {prefs,
          twins_->app,
          input,
          twins_->haptics,
          twins_->ads.mobileAds(),
          twins_->ads.rewardedVideoAds()};
}

platform::HeadlessAppServices& HeadlessServices::app() {
  return twins_->app;
}
platform::RecordingHaptics& HeadlessServices::haptics() {
  return twins_->haptics;
}
platform::SimulatedAds& HeadlessServices::ads() {
  return twins_->ads;
}

}  // namespace testsupport
