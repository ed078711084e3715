#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace platform {

// What a listener would have heard of one play(), as the silent output records it.
struct HeardSound {
  std::string clip;
  double playedAt = 0;    // engine time of the play()
  double heardAt = 0;     // engine time the listener starts hearing it
  double stoppedAt = -1;  // engine time it stops being heard; -1 while it is heard
  float gain = 0;
  float pan = 0;
  bool loop = false;
};

// No sound device: the sources keep their timing in the engine and nothing is heard. Voices are
// handed out and mixed as a device's would be, so when recording (tests) it keeps what a
// listener would have heard, when and how.
class SilentAudioOutput : public AudioOutput {
 public:
  ~SilentAudioOutput() override { closeAll(); }

  void setRecording(bool recording) { recording_ = recording; }
  const std::vector<HeardSound>& heard() const { return heard_; }
  void clear() {
    heard_.clear();
    for (Channel& channel : channels_)
      channel.heard = kNone;
  }

 protected:
  VoiceId openVoice() override;
  void closeVoice(VoiceId voice) override;
  void mixVoice(VoiceId voice, const Mix& mix) override;
  void startVoice(VoiceId voice, const Start& start) override;
  void stopVoice(VoiceId voice) override;

 private:
  struct Channel {
    Mix mix;
    std::size_t heard = kNone;  // index of its last start in heard_
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void endHeard(Channel& channel);

  bool recording_ = false;
  std::vector<HeardSound> heard_;
  std::vector<Channel> channels_;  // by voice id - 1
  std::vector<VoiceId> free_;
};

}  // namespace platform
