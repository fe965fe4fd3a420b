#pragma once
// An audio device without sound and without a record of its calls, for play that nobody hears:
// headless runs and a machine without a sound card. Voices time out as the recording device's do
// (a one-shot plays for `oneShotSeconds` of real time, scaled by its pitch), and a finished
// voice's place is used again under a new generation, so hours of play keep the same memory and
// a handle to a finished voice never reaches a later one.

#include <cstdint>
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

  // Voice places made so far: the most voices ever playing at once.
  std::size_t voicePlaces() const { return voices_.size(); }

 private:
  // A handle is the place + 1 in the low bits and the place's generation above them.
  static constexpr unsigned kPlaceBits = 20;
  static constexpr std::uint32_t kPlaceMask = (1u << kPlaceBits) - 1;
  static constexpr std::uint32_t kGenerations = 1u << (32 - kPlaceBits);

  struct Voice {
    float remaining = 0;  // seconds left for a one-shot
    float pitch = 1;
    std::uint32_t generation = 1;
    bool loop = false;
    bool playing = false;
  };

  std::uint32_t PlaceOf(VoiceId voice) const;  // voices_.size() when the handle is stale or empty
  void Finish(std::uint32_t place);

  std::vector<Voice> voices_;
  std::vector<std::uint32_t> free_;
  std::vector<VoiceId> sounding_;  // one-shots that were playing at the last look
};

}  // namespace engine
