/*
 * Plays sample buffers through a fixed array of voices and sums them into one stereo buffer. Play
 * claims a slot and returns an id made of the slot and that slot's generation, which the other
 * calls resolve through Find, so an id whose slot was reused simply stops matching. Stop only
 * marks a voice; Mix fades it out and then clears its samples pointer, which is what frees the
 * slot.
 */
#include "frontend/sdl/mixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

constexpr std::uint32_t kSlotBits = 6;
// Find masks the slot out of an id, so the voice count must be exactly the power of two that these
// bits can hold.
static_assert((1 << kSlotBits) == Mixer::kMaxVoices);
constexpr float kLimiterKnee = 0.8f;

// Slot 5 with generation 3 gives 3 * 64 + 5 = 197; Find gets back 197 & 63 = 5 and 197 >> 6 = 3.
engine::VoiceId MakeId(int slot, std::uint32_t generation) { return (generation << kSlotBits) | static_cast<std::uint32_t>(slot); }

// Linear below the knee, then bending smoothly towards 1.
float Limit(float x) {
  float magnitude = std::fabs(x);
  if (magnitude <= kLimiterKnee) return x;
  // The curve leaves the knee with slope 1, so there is no corner there. An input of 1.0 comes out
  // as 0.8 + 0.2 * tanh(1), about 0.95.
  float bent = kLimiterKnee + (1 - kLimiterKnee) * std::tanh((magnitude - kLimiterKnee) / (1 - kLimiterKnee));
  return x < 0 ? -bent : bent;
}

}  // namespace

Mixer::Voice* Mixer::Find(engine::VoiceId id) {
  Voice& voice = voices_[id & (kMaxVoices - 1)];
  // A voice that is fading out is not found, so its pitch and volume can no longer be changed
  // through its id.
  return voice.samples && !voice.stopping && voice.generation == (id >> kSlotBits) ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(engine::VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

// Takes the first empty slot, else the one-shot effect with the lowest start count, else -1. Music
// and loops are never displaced.
int Mixer::FreeSlot() const {
  int oldestEffect = -1;
  for (int i = 0; i < kMaxVoices; ++i) {
    const Voice& v = voices_[i];
    if (!v.samples) return i;
    if (!v.music && !v.loop && (oldestEffect < 0 || v.started < voices_[oldestEffect].started)) oldestEffect = i;
  }
  return oldestEffect;
}

engine::VoiceId Mixer::Play(const std::vector<float>& samples, float volume, float pitch, bool loop, bool music) {
  int slot = FreeSlot();
  if (slot < 0 || samples.empty()) return 0;
  Voice& voice = voices_[slot];
  std::uint32_t generation = voice.generation + 1;
  // Only 26 bits of generation fit in an id. Wrapping to 1 instead of 0 keeps slot 0 from
  // producing id 0, which means failure.
  if ((generation & ((1u << (32 - kSlotBits)) - 1)) == 0) generation = 1;  // ids never read 0
  // The gain starts at the volume and not at 0, so the attack of a sound is not faded in.
  voice = {&samples, 0, pitch, volume, volume, loop, music, false, generation, ++playCount_};
  return MakeId(slot, generation);
}

void Mixer::Stop(engine::VoiceId id) {
  if (Voice* voice = Find(id)) voice->stopping = true;
}

void Mixer::SetPitch(engine::VoiceId id, float pitch) {
  if (Voice* voice = Find(id)) voice->pitch = pitch;
}

void Mixer::SetVolume(engine::VoiceId id, float volume) {
  if (Voice* voice = Find(id)) voice->volume = volume;
}

bool Mixer::IsPlaying(engine::VoiceId id) const { return id != 0 && Find(id) != nullptr; }

int Mixer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples && !v.stopping; }));
}

bool Mixer::MixVoice(Voice& voice, float* stereo, int frames) {
  const std::vector<float>& samples = *voice.samples;
  double length = static_cast<double>(samples.size());
  double rate = std::max(voice.pitch, 0.0f);
  float bus = buses_.master * (voice.music ? buses_.music : buses_.effects);
  float rampStep = 1.0f / kRampSamples;
  for (int i = 0; i < frames; ++i) {
    float target = voice.stopping ? 0 : voice.volume * bus;
    // Moves at most 1/256 per frame, so fading from 0.5 to silence takes 128 frames.
    voice.gain += std::clamp(target - voice.gain, -rampStep, rampStep);
    if (voice.stopping && voice.gain <= 0) return false;
    if (voice.position >= length) {
      if (!voice.loop) return false;
      // Keeps the overshoot, so a loop played at a fractional rate does not drift at the seam.
      voice.position = std::fmod(voice.position, length);
    }
    auto index = static_cast<std::size_t>(voice.position);
    float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    // Past the last sample a loop blends into its first one, while a one-shot holds its last. At
    // position 2.25 the result is three quarters of sample 2 and one quarter of sample 3.
    std::size_t next = index + 1 < samples.size() ? index + 1 : (voice.loop ? 0 : index);
    float sample = (samples[index] + (samples[next] - samples[index]) * fraction) * voice.gain;
    stereo[2 * i] += sample;
    stereo[2 * i + 1] += sample;
    voice.position += rate;
  }
  return true;
}

void Mixer::Mix(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  for (Voice& voice : voices_)
    if (voice.samples && !MixVoice(voice, stereo, frames)) voice.samples = nullptr;
  // Limiting comes after all voices are summed, since it is the sum that can pass the knee.
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = Limit(stereo[i]);
}

}  // namespace frontend
