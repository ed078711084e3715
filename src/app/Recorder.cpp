/*
 * Passes questions on to the real device and copies the answers into one pending frame, frame_,
 * which afterFrame hands to the writer. loadAll and attach must have run before the first
 * beforeFrame, because that call writes the header from the kept seed and preferences and reads
 * the screen through engine_. Answers given before that frame wait in frame_ and go out with it.
 */
#include "app/Recorder.h"

#include "engine/core/Engine.h"

namespace app {

Recorder::Recorder(const std::filesystem::path& path, const Device& device)
    : device_(device),
      storage_(device.storage),
      app_(device.app),
      input_(device.input),
      writer_(path) {}

Device Recorder::wrapped() {
  return {*this, *this, *this, device_.haptics, device_.ads};
}

void Recorder::attach(engine::Engine& engine, std::uint64_t seed) {
  engine_ = &engine;
  seed_ = seed;
  engine.preparation().setProgressTap([this](float share) {
    frame_.readings.push_back({Reading::Kind::Progress, 0, share});
    return share;
  });
}

engine::PreferenceMap Recorder::loadAll() {
  storeAtStart_ = storage_.loadAll();
  return storeAtStart_;
}

engine::Reachability Recorder::reachability() const {
  const engine::Reachability answer = app_.reachability();
  frame_.readings.push_back({Reading::Kind::Reachability, static_cast<std::int64_t>(answer), 0});
  return answer;
}

std::chrono::system_clock::time_point Recorder::utcNow() const {
  const std::chrono::system_clock::time_point now = app_.utcNow();
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch());
  frame_.readings.push_back({Reading::Kind::UtcNow, since.count(), 0});
  return now;
}

std::chrono::seconds Recorder::utcOffset(std::chrono::system_clock::time_point at) const {
  const std::chrono::seconds offset = app_.utcOffset(at);
  frame_.readings.push_back({Reading::Kind::UtcOffset, offset.count(), 0});
  return offset;
}

void Recorder::poll(engine::InputFrame& frame) {
  input_.poll(frame);
  // Copied after the device's poll, so the record holds what that poll left in the frame.
  frame_.input = frame;
}

void Recorder::beforeFrame(const RunProfile& profile, double frameSeconds) {
  if (!started_) {
    started_ = true;
    writer_.header(app_.version(), seed_, profile, storeAtStart_);
  }
  frame_.seconds = frameSeconds;
  frame_.screenWidth = engine_->screen().width;
  frame_.screenHeight = engine_->screen().height;
}

void Recorder::afterFrame() {
  writer_.frame(frame_);
  // Readings are appended, never overwritten, so without this the next record would repeat them.
  frame_.readings.clear();
  const auto frame = static_cast<std::uint32_t>(engine_->time().frameCount());
  if (frame % kDigestEveryFrames == 0) {
    digest_.takeOf(*engine_);
    writer_.digest(frame, digest_.entries());
  }
}

void Recorder::end() {
  // A run that ends before its first frame still gets the header and store records the reader
  // demands, with a default profile.
  if (!started_) {
    started_ = true;
    writer_.header(app_.version(), seed_, {}, storeAtStart_);
  }
  writer_.end(static_cast<std::uint32_t>(engine_->time().frameCount()),
              engine_->prefs().contents());
}

}  // namespace app
