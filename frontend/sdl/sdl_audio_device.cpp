#include "frontend/sdl/sdl_audio_device.h"

#include <dlfcn.h>

#include "engine/core/log.h"

namespace frontend {
namespace {
constexpr int kPreferredRate = 48000;
constexpr int kBufferFrames = 1024;  // about 21 ms at 48 kHz

extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to standard error when it finds no sound card, before SDL reports the
// failure that we turn into one line of ours. SDL loads the library at run time; loading it first
// (the same instance SDL gets) and handing it a handler that says nothing keeps the player's
// terminal to our line. The library stays loaded, so the handler does too.
void SilenceAlsa() {
#ifndef __EMSCRIPTEN__  // a browser has no ALSA and loads no libraries at run time
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static const bool done = [] {
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL))
      if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
        reinterpret_cast<int (*)(Handler)>(set)(&IgnoreAlsaMessage);
    return true;
  }();
  (void)done;
#endif
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const SoundBook& book, std::string& error) {
  SilenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kPreferredRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioDevice::Callback;
  std::unique_ptr<SdlAudioDevice> result(new SdlAudioDevice());
  wanted.userdata = result.get();
  SDL_AudioSpec obtained{};
  // Opened paused: the callback runs only once the sounds are rendered at the rate obtained.
  result->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (result->device_ == 0) {
    error = SDL_GetError();
    return nullptr;
  }
  result->bank_.emplace(book, obtained.freq);
  SDL_PauseAudioDevice(result->device_, 0);
  return result;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  device->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

engine::VoiceId SdlAudioDevice::Play(const engine::VoiceRequest& request) {
  if (effectsHushed_ && !request.loop && !request.music) return 0;
  const std::vector<float>* samples = bank_->Find(request.sound);
  if (!samples) {
    if (!reportedMissing_.contains(request.sound)) {
      reportedMissing_.emplace(request.sound);
      engine::Log::Write("sound '" + std::string(request.sound) + "' is not in sounds.json; it is not played");
    }
    return 0;
  }
  Lock lock(device_);
  return mixer_.Play(*samples, request.volume, request.pitch, request.loop, request.music);
}

void SdlAudioDevice::Stop(engine::VoiceId voice) {
  Lock lock(device_);
  mixer_.Stop(voice);
}

void SdlAudioDevice::SetPitch(engine::VoiceId voice, float pitch) {
  Lock lock(device_);
  mixer_.SetPitch(voice, pitch);
}

void SdlAudioDevice::SetVolume(engine::VoiceId voice, float volume) {
  Lock lock(device_);
  mixer_.SetVolume(voice, volume);
}

bool SdlAudioDevice::IsPlaying(engine::VoiceId voice) const {
  Lock lock(device_);
  return mixer_.IsPlaying(voice);
}

void SdlAudioDevice::SetBusVolumes(Mixer::BusVolumes volumes) {
  Lock lock(device_);
  mixer_.SetBusVolumes(volumes);
}

}  // namespace frontend
