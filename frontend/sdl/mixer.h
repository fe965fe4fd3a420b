#pragma once
// Mixes many voices of mono sample buffers into stereo output: per-voice volume, loop and pitch
// (as playback rate, with linear interpolation), a music bus and an effects bus under a master
// volume, and a soft limiter. Volume changes and stops ramp over a few milliseconds, so nothing
// clicks. Not thread-safe: the audio device locks around it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_device.h"

namespace frontend {

class Mixer {
 public:
  static constexpr int kMaxVoices = 64;
  // Samples over which a volume change or a stop fades.
  static constexpr int kRampSamples = 256;

  struct BusVolumes {
    float master = 1, music = 1, effects = 1;
  };

  // Buffers must outlive the voices that play them. Returns 0 when there is no room: every
  // voice is busy with music or loops (otherwise the oldest one-shot effect makes way).
  engine::VoiceId Play(const std::vector<float>& samples, float volume, float pitch, bool loop, bool music);
  engine::VoiceId Play(std::vector<float>&& samples, float volume, float pitch, bool loop, bool music) = delete;
  void Stop(engine::VoiceId voice);
  void SetPitch(engine::VoiceId voice, float pitch);
  void SetVolume(engine::VoiceId voice, float volume);
  bool IsPlaying(engine::VoiceId voice) const;
  void SetBusVolumes(BusVolumes volumes) { buses_ = volumes; }
  int activeVoices() const;

  // Writes `frames` interleaved stereo frames.
  void Mix(float* stereo, int frames);

 private:
  struct Voice {
    const std::vector<float>* samples = nullptr;
    double position = 0;
    float pitch = 1;
    float volume = 1;
    float gain = 0;  // the volume as heard now, ramping towards the target
    bool loop = false;
    bool music = false;
    bool stopping = false;  // fading out; its id already reads as stopped
    std::uint32_t generation = 0;
    std::uint64_t started = 0;
  };

  Voice* Find(engine::VoiceId voice);
  const Voice* Find(engine::VoiceId voice) const;
  int FreeSlot() const;
  // Adds the voice into the output; false once it has ended.
  bool MixVoice(Voice& voice, float* stereo, int frames);

  std::array<Voice, kMaxVoices> voices_{};
  BusVolumes buses_;
  std::uint64_t playCount_ = 0;
};

}  // namespace frontend
