#pragma once

#include <filesystem>

#include "app/Session.h"
#include "platform/DesktopAppServices.h"
#include "platform/SimulatedAds.h"
#include "platform/SqlitePreferenceBackend.h"

namespace engine {
class Haptics;
class InputSource;
class Log;
}  // namespace engine

namespace app {

// The desktop's side of a run, in the window and headless alike: the store's file, the
// desktop's app services, and the simulated ad networks, which let go of every advert the game
// is done with (a run may last for days). The runner brings its own input and haptics.
class DesktopDevice {
 public:
  // Opens the store's file, which the device holds until it goes; throws platform::StorageError
  // when the file cannot be opened or kept.
  DesktopDevice(const std::filesystem::path& store, engine::Log& log);
  DesktopDevice(const DesktopDevice&) = delete;
  DesktopDevice& operator=(const DesktopDevice&) = delete;

  Device with(engine::InputSource& input, engine::Haptics& haptics);

  platform::DesktopAppServices& services() { return services_; }
  platform::SimulatedAds& ads() { return ads_; }

 private:
  platform::SqlitePreferenceBackend storage_;
  platform::DesktopAppServices services_;
  platform::SimulatedAds ads_;
};

}  // namespace app
