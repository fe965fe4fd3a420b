#pragma once
// What data/sounds.json describes: a sound is a few tones (oscillators or noise with an
// envelope, a pitch sweep, filters), each starting at its own time; music is a short looping
// pattern of note tracks, each played by one instrument tone.

#include <string>
#include <vector>

namespace frontend {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
  float attack = 0.005f;  // seconds from silence to full
  float decay = 0.08f;    // seconds from full to the sustain level
  float sustain = 0.6f;   // level held until the note's length is over
  float release = 0.08f;  // seconds from the sustain level to silence
};

struct Tone {
  Wave wave = Wave::Sine;
  float frequency = 440;    // Hz; for noise, how often the noise takes a new value (0: every sample)
  float endFrequency = 0;   // sweep target reached at the end of `length` (0: no sweep)
  float duty = 0.5f;        // square wave: the high part of each period
  float vibratoRate = 0;    // Hz
  float vibratoDepth = 0;   // semitones
  float start = 0;          // seconds after the sound starts
  float length = 0.1f;      // seconds held before the release
  Envelope envelope;
  float gain = 0.5f;
  float lowpass = 0;   // Hz, 0 = off
  float highpass = 0;  // Hz, 0 = off
};

// One track of a pattern: its notes, one per step, played by `instrument` (whose frequency and
// length are replaced by each note's).
struct Track {
  Tone instrument;
  // Per step: for how many steps a note starting there is held (0: no note starts) and its
  // frequency.
  std::vector<float> notes;
  std::vector<int> holds;
};

struct MusicPattern {
  float tempo = 120;     // beats per minute
  int stepsPerBeat = 4;
  int steps = 0;         // the loop's length; shorter tracks repeat to fill it
  std::vector<Track> tracks;
};

struct SoundRecipe {
  std::string name;
  float volume = 1;
  std::vector<Tone> tones;
  bool isMusic = false;
  MusicPattern music;
};

}  // namespace frontend
