#pragma once
// An audio device without sound for headless runs: voices play for their time (a one-shot for
// `oneShotSeconds` of real time at its pitch, a loop until stopped) and are forgotten when they
// end, so that a run of any length keeps only the voices that still sound. Unlike the recording
// device of the tests it keeps no history.

#include <cstddef>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
 public:
  float oneShotSeconds = 0.5f;

  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetVolume(VoiceId, float) override {}
  bool IsPlaying(VoiceId voice) const override;
  void Advance(float realDt) override;

  // Voices sounding now.
  std::size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    VoiceId id;
    float remaining;  // seconds left for a one-shot
    float pitch;
    bool loop;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  std::vector<Voice> voices_;  // by id
  VoiceId lastId_ = 0;
};

}  // namespace engine
