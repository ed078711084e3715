#pragma once

#include <thread>
#include <vector>

namespace content {
class SoundBankMaker;
}

namespace app {

// Threads that synthesise the process's sound bank ahead of the loading screen's slices, so that
// the bar is not held up by the sounds and a headless run does not wait for them one by one. The
// loading screen still runs its slices (waiting where a clip is not made yet), so the frames are
// the same with workers or without, and the browser, which has no threads, needs none.
class SoundWorkers {
 public:
  explicit SoundWorkers(content::SoundBankMaker& bank);
  // Waits only for the clips under way; the workers take no new one.
  ~SoundWorkers();
  SoundWorkers(const SoundWorkers&) = delete;
  SoundWorkers& operator=(const SoundWorkers&) = delete;

 private:
  std::vector<std::jthread> threads_;
};

}  // namespace app
