/*
 * Builds one run of the game in an order that matters and then steps it frame by frame. When a
 * path to record to is given, a Recorder stands between the runner's device and the store and
 * engine, and is told before and after each frame.
 */
#include "app/Session.h"

#include <string>
#include <utility>

#include "app/Recorder.h"
#include "app/RunSetup.h"
#include "game/ClassWideState.h"
#include "platform/SimulatedAds.h"
#include "platform/ads/SimulatedAdOverlay.h"

namespace app {

namespace {

std::unique_ptr<Recorder> recorderFor(const std::string& path, const Device& device) {
  if (path.empty()) return nullptr;
  return std::make_unique<Recorder>(path, device);
}

}  // namespace

Session::FreshClassWideState::FreshClassWideState() {
  game::resetClassWideState();
}

// Members are built in the order the header declares them: the recorder comes before device_,
// which may be its wrapped device, and the store and engine are then built on device_.
Session::Session(const Device& device, Options options)
    : recorder_(recorderFor(options.recordTo, device)),
      device_(recorder_ ? recorder_->wrapped() : device),
      store_(device_.storage),
      engine_({store_, device_.app, device_.input, device_.haptics, device_.ads.mobileAds(),
               device_.ads.rewardedVideoAds()},
              options.seed),
      seed_(options.seed) {
  if (recorder_) recorder_->attach(engine_, seed_);
  // A replay compares every transform, cosmetic poses too.
  engine_.setDrawn(options.drawn || recorder_ != nullptr);
  engine_.log().setSink(std::move(options.logSink));
  engine_.log().debug("seed " + std::to_string(seed_));
  // A device without a network gets no advert.
  device_.ads.followReachability(device_.app);
  content::registerAll(engine_);
  engine_.scenes().load(options.firstScene);
}

// Defaulted here because the header only declares Recorder, and unique_ptr needs the whole type to
// delete it.
Session::~Session() = default;

void Session::runOneFrame(double frameSeconds) {
  if (recorder_) {
    const platform::SimulatedAdsOptions& ads = device_.ads.options();
    // Read anew each frame, since runners set the advert options after the session is built.
    recorder_->beforeFrame({adOverlay_, static_cast<std::uint8_t>(ads.showResolution),
                            ads.showSeconds, static_cast<std::uint8_t>(ads.videoOutcome)},
                           frameSeconds);
  }
  engine_.runOneFrame(frameSeconds);
  if (recorder_) recorder_->afterFrame();
}

void Session::addAdOverlay() {
  platform::SimulatedAdOverlay::build(engine_, device_.ads, adLooks());
  adOverlay_ = true;
}

void Session::endRecording() {
  if (recorder_) recorder_->end();
}

}  // namespace app
