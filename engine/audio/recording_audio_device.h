#pragma once
// An audio device without sound that records every call, for tests and headless runs. A one-shot
// voice plays for `oneShotSeconds` of real time.

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class RecordingAudioDevice : public AudioDevice {
 public:
  enum class Call { Play, Stop, SetPitch, SetVolume };
  struct Record {
    Call call;
    VoiceId voice;
    std::string sound;
    float value;  // volume for Play and SetVolume, pitch for SetPitch
    bool loop;
  };

  float oneShotSeconds = 0.5f;

  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void Advance(float realDt) override;

  const std::vector<Record>& records() const { return records_; }
  // How many times the sound was started.
  int PlayCount(std::string_view sound) const;
  float Pitch(VoiceId voice) const;
  void ClearRecords() { records_.clear(); }

 private:
  struct Voice {
    std::string sound;
    float remaining;  // seconds left for a one-shot
    float pitch;
    bool loop;
    bool playing;
  };
  const Voice* Find(VoiceId voice) const;

  std::vector<Voice> voices_;  // VoiceId − 1 indexes this
  std::vector<VoiceId> sounding_;  // one-shots that are still playing
  std::vector<Record> records_;
};

}  // namespace engine
