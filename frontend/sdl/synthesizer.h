#pragma once
// Renders sound recipes into samples: band-limited oscillators (sine, square, saw, triangle) and
// noise, pitch sweeps and vibrato, one-pole filters, attack-decay-sustain-release envelopes.
// Music patterns render exactly one loop; tails that run past its end wrap round to its start,
// so the loop plays on without a seam.

#include <vector>

#include "frontend/sdl/sound_recipe.h"

namespace frontend {

class Synthesizer {
 public:
  // Mono samples in −1..1 at `sampleRate`.
  static std::vector<float> Render(const SoundRecipe& recipe, int sampleRate);
  // The tone's level at `t` seconds after it starts, held for `length` seconds.
  static float EnvelopeAt(const Envelope& envelope, float length, float t);

 private:
  // Seconds: the last tone's end, or one loop of a pattern.
  static float Duration(const SoundRecipe& recipe);
  static void AddTone(const Tone& tone, float start, float length, float frequency, int sampleRate, bool wrap, std::vector<float>& out);
};

}  // namespace frontend
