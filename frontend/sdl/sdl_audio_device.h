#pragma once
// The engine's audio device on SDL: the sound bank mixed by our mixer in SDL's audio callback.
// Bus volumes (master, music, effects) are set by the window from the store.

#include <SDL.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/audio_device.h"
#include "frontend/sdl/mixer.h"
#include "frontend/sdl/sound_bank.h"

namespace frontend {

class SdlAudioDevice : public engine::AudioDevice {
 public:
  // Null when SDL has no audio device to open (the reason goes to `error`).
  static std::unique_ptr<SdlAudioDevice> Open(const SoundBook& book, std::string& error);
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() override;

  engine::VoiceId Play(const engine::VoiceRequest& request) override;
  void Stop(engine::VoiceId voice) override;
  void SetPitch(engine::VoiceId voice, float pitch) override;
  void SetVolume(engine::VoiceId voice, float volume) override;
  bool IsPlaying(engine::VoiceId voice) const override;
  void SetBusVolumes(Mixer::BusVolumes volumes);
  // See HushEffects in frontend.h.
  void SetEffectsHushed(bool hushed) { effectsHushed_ = hushed; }

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, Uint8* stream, int bytes);

  // Holds SDL's lock on the audio callback for a scope.
  class Lock {
   public:
    explicit Lock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Lock() { SDL_UnlockAudioDevice(device_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SDL_AudioDeviceID device_;
  };

  SDL_AudioDeviceID device_ = 0;
  std::optional<SoundBank> bank_;
  Mixer mixer_;
  std::set<std::string, std::less<>> reportedMissing_;
  bool effectsHushed_ = false;
};

}  // namespace frontend
