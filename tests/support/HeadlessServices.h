#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace platform {
class HeadlessAppServices;
class RecordingHaptics;
class SimulatedAds;
}  // namespace platform

namespace testsupport {

// The engine's OS services without a device, wired as the app wires them: app services that the
// test sets, haptics that are recorded, and both ad networks simulated (ads fill after 0.5 s and
// shows end at once, videos finished; offline every load fails and no video plays). The twins
// are built here, so an engine test sees only the engine's interfaces; a test that sets or reads
// a twin includes its header (platform/HeadlessAppServices.h, ...).
class HeadlessServices {
 public:
  HeadlessServices();
  ~HeadlessServices();
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  // The engine's services table over these twins and the test's own store and input.
  engine::Engine::Services services(engine::PreferenceStore& prefs, engine::InputSource& input);

  platform::HeadlessAppServices& app();
  platform::RecordingHaptics& haptics();
  platform::SimulatedAds& ads();

 private:
  struct Twins;
  std::unique_ptr<Twins> twins_;
};

}  // namespace testsupport
