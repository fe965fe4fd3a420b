/*
 * Simulates voices by counting down their time. Play gives every new id an entry at the end of a
 * ring; a voice that need not end is also copied to a sorted side list, and its ring entry is
 * marked silent. Stop, SetPitch and lookups try the ring first, then the side list. Advance spends
 * time in both and then drops silent entries from the ring's front.
 */
#include "engine/audio/silent_audio_device.h"

#include <algorithm>

namespace engine {

VoiceId SilentAudioDevice::Play(const VoiceRequest& request) {
  Voice voice{++lastId_, oneShotSeconds, request.pitch, request.loop, true};
  ++sounding_;
  if (NeedNotEnd(voice)) {
    // Ids rise with each Play, so appending keeps the list sorted for the binary search in Aside.
    aside_.push_back(voice);
    voice.sounding = false;  // its place in the window stays empty
  }
  PushToWindow(voice);
  return lastId_;
}

void SilentAudioDevice::PushToWindow(const Voice& voice) {
  if (windowCount_ == 0) {
    firstId_ = voice.id;
    windowStart_ = 0;
  }
  if (windowCount_ == window_.size()) {
    // Copying in logical order puts the oldest entry at index 0, and doubling (64 to 128) keeps
    // the size a power of two, which the mask in WindowAt needs.
    std::vector<Voice> larger(2 * window_.size());
    for (std::size_t i = 0; i < windowCount_; ++i) larger[i] = WindowAt(i);
    window_.swap(larger);
    windowStart_ = 0;
  }
  WindowAt(windowCount_++) = voice;
}

SilentAudioDevice::Voice* SilentAudioDevice::InWindow(VoiceId voice) {
  // The first test keeps the unsigned subtraction from wrapping. With firstId_ 10 and three
  // entries, ids 10 to 12 pass and 13 is refused.
  if (voice < firstId_ || voice - firstId_ >= windowCount_) return nullptr;
  Voice& found = WindowAt(voice - firstId_);
  return found.sounding ? &found : nullptr;
}

SilentAudioDevice::Voice* SilentAudioDevice::Aside(VoiceId voice) {
  auto at = std::lower_bound(aside_.begin(), aside_.end(), voice, [](const Voice& v, VoiceId id) { return v.id < id; });
  return at != aside_.end() && at->id == voice ? &*at : nullptr;
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) {
  if (Voice* found = InWindow(voice)) return found;
  return Aside(voice);
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
  return const_cast<SilentAudioDevice*>(this)->Find(voice);
}

void SilentAudioDevice::Stop(VoiceId voice) {
  if (Voice* found = InWindow(voice)) {
    found->sounding = false;
    --sounding_;
  } else if (Voice* aside = Aside(voice)) {
    aside_.erase(aside_.begin() + (aside - aside_.data()));
    --sounding_;
  }
}

void SilentAudioDevice::SetPitch(VoiceId voice, float pitch) {
  if (Voice* found = InWindow(voice)) {
    found->pitch = pitch;
    if (!NeedNotEnd(*found)) return;
    // A one-shot that no longer ends goes aside, among the others in id order.
    auto at = std::lower_bound(aside_.begin(), aside_.end(), voice, [](const Voice& v, VoiceId id) { return v.id < id; });
    // Copied before the entry is silenced, so the copy still counts as sounding; sounding_ stays
    // the same because the voice only moves.
    aside_.insert(at, *found);
    found->sounding = false;
  } else if (Voice* aside = Aside(voice)) {
    aside->pitch = pitch;
  }
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

bool SilentAudioDevice::StillSounds(Voice& voice, float realDt) {
  // Pitch scales the time spent: 0.5 seconds at pitch 2 are gone after 0.25.
  return voice.loop || (voice.remaining -= realDt * voice.pitch) > 0;
}

void SilentAudioDevice::Advance(float realDt) {
  for (std::size_t i = 0; i < windowCount_; ++i)
    if (Voice& voice = WindowAt(i); voice.sounding && !StillSounds(voice, realDt)) {
      voice.sounding = false;
      --sounding_;
    }
  sounding_ -= static_cast<std::size_t>(std::erase_if(aside_, [&](Voice& v) { return !StillSounds(v, realDt); }));
  // Stops at the first sounding entry; silent ones behind it stay, since an id's place is its
  // distance from firstId_.
  while (windowCount_ > 0 && !WindowAt(0).sounding) {
    windowStart_ = (windowStart_ + 1) & (window_.size() - 1);
    --windowCount_;
    ++firstId_;
  }
}

}  // namespace engine
