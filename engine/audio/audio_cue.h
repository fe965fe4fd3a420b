#pragma once
// A sound cue on a scene object: the engine keeps its state, the audio device makes the sound
// (pitch as playback rate). Deactivating or destroying the object stops it.

#include <string>

#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace engine {

class AudioCue : public Component {
  ENGINE_COMPONENT(AudioCue)
 public:
  std::string sound;
  float volume = 1;
  bool loop = false;
  bool music = false;
  bool playOnEnable = false;

  void Describe(FieldVisitor& v) override;

  void Play();
  void Stop();
  bool isPlaying() const;
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  void SetVolume(float volume);

 protected:
  void OnActivationChanged() override;
  void OnSceneDetach() override;

 private:
  VoiceId voice_ = 0;
  float pitch_ = 1;
};

}  // namespace engine
