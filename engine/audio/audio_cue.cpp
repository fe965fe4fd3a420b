/*
 * Turns the sound settings of a scene object into calls on the engine's audio device and remembers
 * the id of the voice it started. Each call looks the device up afresh, so a cue without an engine
 * only keeps its settings. Activation can start the sound; deactivation and leaving the scene stop
 * it.
 */
#include "engine/audio/audio_cue.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {
AudioDevice* Device(const Component& cue) {
  Engine* engine = cue.enginePtr();
  return engine ? &engine->audio() : nullptr;
}
}  // namespace

void AudioCue::Describe(FieldVisitor& v) {
  v.AssetField("sound", sound, AssetKind::Sound);
  v.Field("volume", volume, NumberRange{0, 1});
  v.Field("pitch", pitch_, NumberRange{0, 10});
  v.Field("loop", loop);
  v.Field("music", music);
  v.Field("playOnEnable", playOnEnable);
  v.Operation("Play", ArgKind::None, [&](const OperationArgument&) { Play(); });
  v.Operation("Stop", ArgKind::None, [&](const OperationArgument&) { Stop(); });
}

void AudioCue::Play() {
  AudioDevice* device = Device(*this);
  if (!device || sound.empty()) return;
  // A cue plays one voice at a time: playing again restarts it.
  if (voice_) device->Stop(voice_);
  voice_ = device->Play({sound, volume, pitch_, loop, music});
}

void AudioCue::Stop() {
  if (AudioDevice* device = Device(*this); device && voice_) device->Stop(voice_);
  // Cleared even without a device, so a second Stop sends nothing and later setters do not address
  // the stopped voice.
  voice_ = 0;
}

bool AudioCue::isPlaying() const {
  AudioDevice* device = Device(*this);
  // A one-shot that ran out leaves its id in voice_, so only the device can tell whether it still
  // sounds.
  return device && voice_ && device->IsPlaying(voice_);
}

void AudioCue::SetPitch(float pitch) {
  pitch_ = pitch;
  if (AudioDevice* device = Device(*this); device && voice_) device->SetPitch(voice_, pitch);
}

void AudioCue::SetVolume(float v) {
  volume = v;
  if (AudioDevice* device = Device(*this); device && voice_) device->SetVolume(voice_, v);
}

void AudioCue::OnActivationChanged() {
  if (!object().activeInHierarchy()) {
    Stop();
  } else if (playOnEnable && enabled()) {
    Play();
  }
}

void AudioCue::OnSceneDetach() { Stop(); }

}  // namespace engine
