/*
 * Mixes a whole sound into one float buffer. Render sizes the buffer with Duration, lets AddTone
 * add each tone or note to it, then applies the volume and limits the peak of the sum. For each
 * sample AddTone bends the pitch, takes the wave from an Oscillator, filters it and scales it by
 * EnvelopeAt. Oscillator and filters carry state between samples, so a tone must be computed in
 * order.
 */
#include "frontend/sdl/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace frontend {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// The loudest sample a rendered sound may have; louder ones are scaled down.
constexpr float kPeak = 0.98f;

// Smooths the jump of a square or saw wave at phase 0 (polynomial band-limited step).
float Blep(float phase, float step) {
  // Runs from -1 at phase 0 to 0 one step later; the branch below climbs from 0 to 1 just before
  // the wrap. A zero step enters neither, so nothing divides by zero.
  if (phase < step) {
    float t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    float t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

class Oscillator {
 public:
  Oscillator(const Tone& tone, std::uint64_t seed) : tone_(tone), noise_(seed) { held_ = noise_.Range(-1.0f, 1.0f); }

  float Next(float frequency, int sampleRate) {
    // At most half a cycle per sample: the two Blep ranges cannot overlap, and one subtraction is
    // enough to wrap the phase.
    float step = std::min(frequency / static_cast<float>(sampleRate), 0.5f);
    float phase = phase_;
    phase_ += step;
    bool wrapped = phase_ >= 1;
    if (wrapped) phase_ -= 1;
    switch (tone_.wave) {
      case Wave::Sine: return std::sin(kTwoPi * phase);
      case Wave::Saw: return 2 * phase - 1 - Blep(phase, step);
      case Wave::Square: {
        float duty = std::clamp(tone_.duty, 0.05f, 0.95f);
        float value = phase < duty ? 1.0f : -1.0f;
        // The second correction smooths the fall at `duty`: the shift by 1 - duty moves that point
        // to phase 0.
        return value + Blep(phase, step) - Blep(std::fmod(phase + 1 - duty, 1.0f), step);
      }
      case Wave::Triangle: return 4 * std::fabs(phase - 0.5f) - 1;
      case Wave::Noise:
        // Without a frequency each sample is a new random value; otherwise a value lasts one
        // cycle, 441 samples at 100 Hz and a rate of 44100.
        if (tone_.frequency <= 0 || wrapped) held_ = noise_.Range(-1.0f, 1.0f);
        return held_;
    }
    return 0;
  }

 private:
  const Tone& tone_;
  engine::Random noise_;
  float phase_ = 0;
  float held_ = 0;
};

class OnePole {
 public:
  // An amount of 1 passes the input through unchanged; 1000 Hz at a rate of 44100 gives about
  // 0.13.
  OnePole(float cutoff, int sampleRate) : amount_(cutoff > 0 ? 1 - std::exp(-kTwoPi * cutoff / static_cast<float>(sampleRate)) : 1) {}
  float Low(float x) { return state_ += amount_ * (x - state_); }

 private:
  float amount_;
  float state_ = 0;
};

}  // namespace

float Synthesizer::EnvelopeAt(const Envelope& e, float length, float t) {
  auto held = [&](float time) {
    if (time < e.attack) return time / e.attack;
    float x = e.decay > 0 ? std::min((time - e.attack) / e.decay, 1.0f) : 1.0f;
    return e.sustain + (1 - e.sustain) * (1 - x) * (1 - x);
  };
  if (t < 0) return 0;
  if (t < length) return held(t);
  float x = e.release > 0 ? (t - length) / e.release : 1;
  if (x >= 1) return 0;
  // The release fades from the level reached at `length`, so a tone cut off halfway through its
  // attack starts its release at 0.5, without a jump.
  return held(length) * (1 - x) * (1 - x);
}

float Synthesizer::Duration(const SoundRecipe& recipe) {
  if (recipe.isMusic) return static_cast<float>(recipe.music.steps) * 60 / (recipe.music.tempo * static_cast<float>(recipe.music.stepsPerBeat));
  float end = 0;
  for (const Tone& tone : recipe.tones) end = std::max(end, tone.start + tone.length + tone.envelope.release);
  return end;
}

void Synthesizer::AddTone(const Tone& tone, float start, float length, float frequency, int sampleRate, bool wrap, std::vector<float>& out) {
  // The modulo below needs a size above zero.
  if (out.empty()) return;
  auto rate = static_cast<float>(sampleRate);
  auto first = static_cast<std::size_t>(std::lround(start * rate));
  auto count = static_cast<std::size_t>(std::ceil((length + tone.envelope.release) * rate));
  Oscillator oscillator(tone, static_cast<std::uint64_t>(first) * 2654435761u + static_cast<std::uint64_t>(frequency));
  OnePole lowpass(tone.lowpass, sampleRate), highpass(tone.highpass, sampleRate);
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = first + i;
    if (at >= out.size()) {
      if (!wrap) break;
      at %= out.size();
    }
    float t = static_cast<float>(i) / rate;
    float f = frequency;
    // Sweeps by equal ratios: 440 to 110 passes 220 halfway, then stays at 110 during the release.
    if (tone.endFrequency > 0 && length > 0) f = frequency * std::pow(tone.endFrequency / frequency, std::min(t / length, 1.0f));
    if (tone.vibratoDepth > 0) f *= std::pow(2.0f, tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t) / 12);
    float sample = oscillator.Next(f, sampleRate);
    if (tone.lowpass > 0) sample = lowpass.Low(sample);
    if (tone.highpass > 0) sample -= highpass.Low(sample);
    out[at] += sample * EnvelopeAt(tone.envelope, length, t) * tone.gain;
  }
}

std::vector<float> Synthesizer::Render(const SoundRecipe& recipe, int sampleRate) {
  std::vector<float> out(static_cast<std::size_t>(std::ceil(Duration(recipe) * static_cast<float>(sampleRate))), 0.0f);
  if (recipe.isMusic) {
    const MusicPattern& music = recipe.music;
    float step = 60 / (music.tempo * static_cast<float>(music.stepsPerBeat));
    for (const Track& track : music.tracks) {
      if (track.notes.empty()) continue;
      for (int k = 0; k < music.steps; ++k) {
        // A track shorter than the pattern repeats: with 8 notes, step 10 plays note 2.
        std::size_t i = static_cast<std::size_t>(k) % track.notes.size();
        if (track.holds[i] > 0)
          AddTone(track.instrument, static_cast<float>(k) * step, static_cast<float>(track.holds[i]) * step, track.notes[i], sampleRate, true, out);
      }
    }
  } else {
    for (const Tone& tone : recipe.tones) AddTone(tone, tone.start, tone.length, tone.frequency, sampleRate, false, out);
  }
  float peak = 0;
  for (float& s : out) peak = std::max(peak, std::fabs(s *= recipe.volume));
  // Scales the whole sound by one factor, which keeps its shape: a peak of 1.96 halves every
  // sample. Quieter sounds are left as they are.
  if (peak > kPeak)
    for (float& s : out) s *= kPeak / peak;
  return out;
}

}  // namespace frontend
