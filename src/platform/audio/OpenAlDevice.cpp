// The device-wide controls of OpenAlAudioOutput: its name and pausing it.
#include <AL/alc.h>

#include "platform/audio/OpenAlAudioOutput.h"

namespace platform {

void OpenAlAudioOutput::setPaused(bool paused) {
  // openal-soft pauses the whole mixer; a library without the extension keeps playing, and the
  // frame loop stops feeding it.
  if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") != ALC_TRUE) return;
  // The extension's entry points, declared here since not every OpenAL ships its header (the
  // browser's does not, nor the extension).
  using DeviceChange = void (*)(ALCdevice*);  // no calling convention of its own here
  auto* const change = reinterpret_cast<DeviceChange>(
      alcGetProcAddress(device_, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
  if (change != nullptr) change(device_);
}

std::string OpenAlAudioOutput::deviceName() const {
  const ALCchar* name = nullptr;
  if (alcIsExtensionPresent(device_, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE) {
    name = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
  }
  if (name == nullptr || *name == '\0') name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return name != nullptr ? name : "unnamed";
}

}  // namespace platform
