#include "app/SoundWorkers.h"

#include <algorithm>

#include "content/audio/SoundBank.h"

namespace app {

namespace {

// Four clips (the music, the cheers) take two thirds of the time: beyond them and the short
// clips beside them, more threads only wait.
constexpr unsigned kMostWorkers = 8;

}  // namespace

SoundWorkers::SoundWorkers(content::SoundBankMaker& bank) {
  // One core stays with the frames.
  const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
  const unsigned count = std::min(kMostWorkers, cores - 1);
  for (unsigned i = 0; i < count; ++i)
    threads_.emplace_back([&bank](const std::stop_token& stop) {
      while (!stop.stop_requested() && bank.makeAhead()) {
      }
    });
}

// Each jthread is asked to stop and joined: a short run does not wait for the whole bank.
SoundWorkers::~SoundWorkers() = default;

}  // namespace app
