#include "frontend/sdl/sdl_audio_device.h"

#include "engine/core/log.h"

namespace frontend {
namespace {
constexpr int kPreferredRate = 48000;
constexpr int kBufferFrames = 1024;  // about 21 ms at 48 kHz
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const SoundBook& book, std::string& error) {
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
  SDL_AudioSpec obtained{};
  // The callback's user data is set once the device object exists; it starts paused.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> result(new SdlAudioDevice(device, obtained.freq, book));
  return result;
}

SdlAudioDevice::SdlAudioDevice(SDL_AudioDeviceID device, int sampleRate, const SoundBook& book)
    : device_(device), bank_(book, sampleRate) {}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  device->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

engine::VoiceId SdlAudioDevice::Play(const engine::VoiceRequest& request) {
  const std::vector<float>* samples = bank_.Find(request.sound);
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
