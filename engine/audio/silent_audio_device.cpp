#include "engine/audio/silent_audio_device.h"

namespace engine {

VoiceId SilentAudioDevice::Play(const VoiceRequest& request) {
  std::uint32_t place;
  if (!free_.empty()) {
    place = free_.back();
    free_.pop_back();
  } else {
    // Beyond the handle's room for places, the newest place is reused: a million voices at once
    // are not a game's.
    if (voices_.size() > kPlaceMask - 1) {
      Finish(kPlaceMask - 1);
      free_.pop_back();
      place = kPlaceMask - 1;
    } else {
      place = static_cast<std::uint32_t>(voices_.size());
      voices_.emplace_back();
    }
  }
  Voice& voice = voices_[place];
  voice.remaining = oneShotSeconds;
  voice.pitch = request.pitch;
  voice.loop = request.loop;
  voice.playing = true;
  const VoiceId handle = (voice.generation << kPlaceBits) | (place + 1);
  if (!request.loop) sounding_.push_back(handle);
  return handle;
}

std::uint32_t SilentAudioDevice::PlaceOf(VoiceId voice) const {
  const std::uint32_t place = (voice & kPlaceMask);
  if (place == 0 || place > voices_.size()) return static_cast<std::uint32_t>(voices_.size());
  const Voice& found = voices_[place - 1];
  const bool current = found.playing && found.generation == voice >> kPlaceBits;
  return current ? place - 1 : static_cast<std::uint32_t>(voices_.size());
}

void SilentAudioDevice::Finish(std::uint32_t place) {
  Voice& voice = voices_[place];
  if (!voice.playing) return;
  voice.playing = false;
  voice.generation = voice.generation + 1 == kGenerations ? 1 : voice.generation + 1;
  free_.push_back(place);
}

void SilentAudioDevice::Stop(VoiceId voice) {
  const std::uint32_t place = PlaceOf(voice);
  if (place < voices_.size()) Finish(place);
}

void SilentAudioDevice::SetPitch(VoiceId voice, float pitch) {
  const std::uint32_t place = PlaceOf(voice);
  if (place < voices_.size()) voices_[place].pitch = pitch;
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const { return PlaceOf(voice) < voices_.size(); }

void SilentAudioDevice::Advance(float realDt) {
  std::erase_if(sounding_, [&](VoiceId handle) {
    const std::uint32_t place = PlaceOf(handle);
    if (place == voices_.size()) return true;  // stopped early
    Voice& voice = voices_[place];
    if ((voice.remaining -= realDt * voice.pitch) > 0) return false;
    Finish(place);
    return true;
  });
}

}  // namespace engine
