#pragma once
// The sound recipes of data/sounds.json (JSON with comments):
//
//   { "sounds": {
//       "shot": { "volume": 0.7, "tones": [ { "wave": "square", "frequency": 880, "endFrequency": 220,
//                                              "length": 0.06, "envelope": [0.002, 0.03, 0.3, 0.05] } ] },
//       "game_music": { "music": { "tempo": 112, "stepsPerBeat": 2,
//                       "tracks": [ { "instrument": { "wave": "triangle", ... }, "notes": "A2 - . A2 | C3 - . E3" } ] } } } }
//
// Notes: a pitch ("C4", "F#3", "Bb2"), "x" for the instrument's own frequency (drums), "." for
// a rest, "-" to hold the previous note one more step; "|" only separates bars for the reader.
// Envelopes are [attack, decay, sustain, release].

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/sdl/sound_recipe.h"

namespace frontend {

class RecipeSource;

class SoundBook {
 public:
  // Parses the text as the file `file`; every problem is added to `errors`
  // ("sounds.json:4: sound 'shot': unknown wave 'sqare'"), and what could be read is kept.
  static SoundBook Parse(std::string_view json, std::vector<std::string>& errors, std::string file = "sounds.json");
  // The file with its parts (sounds/*.json beside it).
  static SoundBook Load(const std::filesystem::path& file, std::vector<std::string>& errors);
  static SoundBook Read(const RecipeSource& source, std::vector<std::string>& errors);

  const std::vector<SoundRecipe>& sounds() const { return sounds_; }
  const SoundRecipe* Find(std::string_view name) const;

  // The frequency of a note name ("A4" = 440 Hz), or 0 when it is not one.
  static float NoteFrequency(std::string_view note);

 private:
  std::vector<SoundRecipe> sounds_;
};

}  // namespace frontend
