/*
 * Keeps a list of the voices that still sound: Play appends, while Stop and Advance erase. An id
 * that is no longer in the list counts as not playing.
 */
#include "engine/audio/silent_audio_device.h"

#include <algorithm>

namespace engine {

VoiceId SilentAudioDevice::Play(const VoiceRequest& request) {
  voices_.push_back({++lastId_, oneShotSeconds, request.pitch, request.loop});
  return lastId_;
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) {
  // The binary search needs ascending ids. Play appends growing ids and erasing keeps the order,
  // so no sort is needed.
  auto at = std::lower_bound(voices_.begin(), voices_.end(), voice, [](const Voice& v, VoiceId id) { return v.id < id; });
  return at != voices_.end() && at->id == voice ? &*at : nullptr;
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
  return const_cast<SilentAudioDevice*>(this)->Find(voice);
}

void SilentAudioDevice::Stop(VoiceId voice) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void SilentAudioDevice::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) v->pitch = pitch;
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void SilentAudioDevice::Advance(float realDt) {
  // The loop test comes first, so a looping voice's time never runs down.
  std::erase_if(voices_, [&](Voice& v) { return !v.loop && (v.remaining -= realDt * v.pitch) <= 0; });
}

}  // namespace engine
