#pragma once
// An audio device without sound for headless runs: voices play for their time (a one-shot for
// `oneShotSeconds` of real time at its pitch, a loop until stopped) and are forgotten when they
// end, so that a run of any length keeps only the voices that still sound. Unlike the recording
// device of the tests it keeps no history.
//
// Ids are handed out in order, so a one-shot is found by its id's distance from the oldest one
// still kept: playing, stopping and asking take constant time. Voices that need not end (loops,
// and one-shots at a pitch of 0 or below) are kept aside, so that they never hold the window of
// one-shots open; there are only a few of them.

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
  std::size_t voiceCount() const { return sounding_; }

 private:
  struct Voice {
    VoiceId id = 0;
    float remaining = 0;  // seconds left for a one-shot
    float pitch = 1;
    bool loop = false;
    bool sounding = false;  // false once ended, stopped, or moved aside
  };
  static bool NeedNotEnd(const Voice& voice) { return voice.loop || !(voice.pitch > 0); }
  // The one-shot of that id in the window, or null.
  Voice* InWindow(VoiceId voice);
  Voice* Aside(VoiceId voice);
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  // Spends a one-shot's time; false once it has ended.
  static bool StillSounds(Voice& voice, float realDt);
  static constexpr std::size_t kFirstWindow = 64;

  Voice& WindowAt(std::size_t index) { return window_[(windowStart_ + index) & (window_.size() - 1)]; }
  void PushToWindow(const Voice& voice);

  // A ring of one entry per id from firstId_ on, ended ones included; its size is a power of
  // two, and it grows only when more one-shots sound at once than ever before.
  std::vector<Voice> window_ = std::vector<Voice>(kFirstWindow);
  std::size_t windowStart_ = 0, windowCount_ = 0;
  std::vector<Voice> aside_;  // sounding voices that need not end, by id
  VoiceId firstId_ = 1;       // id of the window's first entry
  VoiceId lastId_ = 0;
  std::size_t sounding_ = 0;
};

}  // namespace engine
