#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

// What the game may ask of the device and the app around it. The desktop implementation talks
// to the OS (src/platform); the headless one is set up by tests and the autoplay bot.
class AppServices {
 public:
  virtual ~AppServices() = default;

  virtual std::string version() const = 0;
  // Opens an address in the system browser.
  virtual void openUrl(std::string_view url) = 0;

  // The device's own report, not a connection attempt.
  virtual Reachability reachability() const = 0;

  // The wall clock, for the daily reward only: gameplay time comes from the engine's clock.
  virtual std::chrono::system_clock::time_point utcNow() const = 0;
  // The local time zone's offset from UTC at that moment (daylight saving included).
  virtual std::chrono::seconds utcOffset(std::chrono::system_clock::time_point at) const = 0;

  // Requests the game makes of the loop around it; the desktop or browser loop reads them.
  // The loop ends after the frame in which quit was asked for.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setScreenNeverSleeps(bool neverSleeps) { screenNeverSleeps_ = neverSleeps; }
  bool screenNeverSleeps() const { return screenNeverSleeps_; }
  // A picture of the frame that asks, kept as the player's own screenshots are: the loop takes
  // the request once that frame is drawn, so what the game hid in it is not in the picture.
  void takePicture() { pictureRequested_ = true; }
  bool pictureRequested() const { return pictureRequested_; }
  // The loop's side: true once per request.
  bool takePictureRequest() { return std::exchange(pictureRequested_, false); }

 private:
  bool quitRequested_ = false;
  int targetFrameRate_ = 0;  // 0: not asked for; the loop keeps its own pace
  bool screenNeverSleeps_ = false;
  bool pictureRequested_ = false;
};

}  // namespace engine
