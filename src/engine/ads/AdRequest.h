#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The device identifier that stands for any emulator in a request's test devices.
inline constexpr std::string_view kSimulatorTestDevice = "SIMULATOR";

// What an ad load asks for. Test devices get test ads instead of paid ones.
struct AdRequest {
  std::vector<std::string> testDevices;

  friend bool operator==(const AdRequest&, const AdRequest&) = default;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& addTestDevice(std::string_view deviceId) {
    request_.testDevices.emplace_back(deviceId);
    return *this;
  }
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace engine
