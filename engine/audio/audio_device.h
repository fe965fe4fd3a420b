#pragma once
// What makes the sound of the audio cues: the frontend's mixer, or a recorder in tests.

#include <cstdint>
#include <string_view>

namespace engine {

using VoiceId = std::uint32_t;  // 0 = no voice

struct VoiceRequest {
  std::string_view sound;  // the sound recipe's name
  float volume = 1;
  float pitch = 1;  // playback rate
  bool loop = false;
  bool music = false;  // counts against the music volume, not the effects volume
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual VoiceId Play(const VoiceRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // A one-shot voice ends by itself; a looping one plays until stopped.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Called once per frame with the real frame time.
  virtual void Advance(float) {}
};

}  // namespace engine
