/*
 * Builds the desktop's storage, app services and simulated adverts once, then hands them out
 * beside the runner's input and haptics.
 */
#include "app/DesktopDevice.h"

namespace app {

DesktopDevice::DesktopDevice(const std::filesystem::path& store, engine::Log& log)
    : storage_(store, log), services_(log) {
  ads_.options().keepHistory = false;
}

Device DesktopDevice::with(engine::InputSource& input, engine::Haptics& haptics) {
  return {storage_, services_, input, haptics, ads_};
}

}  // namespace app
