/*
 * Hands out voice ids backed by entries of channels_ and, while recording, logs each start in
 * heard_. A start copies the channel's mix into its record, so mixVoice has to come first. The
 * channel keeps the record's index until endHeard fills in the stop time.
 */
#include "platform/audio/SilentAudioOutput.h"

namespace platform {

AudioOutput::VoiceId SilentAudioOutput::openVoice() {
  if (!free_.empty()) {
    const VoiceId reused = free_.back();
    free_.pop_back();
    return reused;
  }
  channels_.emplace_back();
  // The id is the channel's index plus one, as 0 means no voice: the first channel gets id 1.
  return static_cast<VoiceId>(channels_.size());
}

void SilentAudioOutput::closeVoice(VoiceId voice) {
  Channel& channel = channels_.at(voice - 1);
  endHeard(channel);
  // Reset only after endHeard, which needs the channel's record index.
  channel = {};
  free_.push_back(voice);
}

void SilentAudioOutput::mixVoice(VoiceId voice, const Mix& mix) {
  channels_.at(voice - 1).mix = mix;
}

void SilentAudioOutput::startVoice(VoiceId voice, const Start& start) {
  Channel& channel = channels_.at(voice - 1);
  endHeard(channel);
  if (!recording_ || !start.clip) return;
  heard_.push_back({.clip = start.clip->name,
                    .playedAt = start.playedAt,
                    .heardAt = now(),
                    .gain = channel.mix.gain,
                    .pan = channel.mix.pan,
                    .loop = channel.mix.loop});
  channel.heard = heard_.size() - 1;
}

void SilentAudioOutput::stopVoice(VoiceId voice) {
  endHeard(channels_.at(voice - 1));
}

void SilentAudioOutput::endHeard(Channel& channel) {
  if (channel.heard == kNone) return;
  // A clip that is not looping has been heard to its end by then, or is cut off here.
  if (channel.heard < heard_.size()) heard_[channel.heard].stoppedAt = now();
  channel.heard = kNone;
}

}  // namespace platform
