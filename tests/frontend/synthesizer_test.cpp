/*
 * Checks sounds from their JSON recipe to the rendered samples. A SoundBook turns the text into
 * recipes and lists the problems it meets, and Synthesizer::Render turns one recipe into a row of
 * float samples at a given rate. As exact waveforms would be awkward to write down, most rendering
 * tests measure them instead: the length for timing, sign changes for pitch, and the root mean
 * square or the peak for loudness. Positions in the samples are written as fractions of kRate, so
 * kRate / 4 is a quarter of a second.
 */
#include "frontend/sdl/synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/sdl/sound_book.h"

namespace frontend {
namespace {

constexpr int kRate = 8000;

// Wraps one sound's JSON in a complete book and returns its recipe by value, as the book ends with
// this function. If nothing was parsed, the failure is recorded and an empty recipe comes back, so
// front() is not called on an empty list.
SoundRecipe Parse(const std::string& json) {
  std::vector<std::string> errors;
  SoundBook book = SoundBook::Parse(R"({ "sounds": { "s": )" + json + "} }", errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  return book.sounds().empty() ? SoundRecipe{} : book.sounds().front();
}

// Counts the sign changes between neighbouring samples; a zero counts as positive. A wave with one
// rise and one fall per cycle gives two a cycle.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return crossings;
}

// The range must not be empty, since the sum is divided by its length. Summing in double keeps
// long sounds from losing precision.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

TEST(SoundBook, NoteNames) {
  struct Case {
    const char* note;
    float hz;
  };
  // Equal temperament around A4 = 440 Hz: C4 is nine semitones lower, 440 * 2^(-9/12) = 261.626.
  for (Case c : {Case{"A4", 440}, Case{"A3", 220}, Case{"C4", 261.626f}, Case{"F#3", 184.997f}, Case{"Bb2", 116.541f}})
    EXPECT_NEAR(SoundBook::NoteFrequency(c.note), c.hz, 0.01f) << c.note;
  // A note needs a capital letter from A to G and an octave of one digit; 0 is the answer for
  // anything else.
  for (const char* bad : {"H2", "C", "C10", "c4", "C#"}) EXPECT_EQ(SoundBook::NoteFrequency(bad), 0) << bad;
}

TEST(SoundBook, ProblemsNameTheFileTheLineAndTheSound) {
  std::vector<std::string> errors;
  // The first '-' is fine, as it holds C4. The last one follows a rest and has no note to hold,
  // which is the second message for sound b.
  SoundBook::Parse(R"({ "sounds": {
      "a": { "tones": [ { "wave": "organ" } ] },
      "b": { "music": { "tracks": [ { "instrument": {}, "notes": "C4 - X9 . -" } ] } },
      "c": {},
      "d": { "volume": "loud", "tones": [ { "wave": 3,
                                          "lenght": 0.2 } ] } } })", errors);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "sounds.json:2: sound 'a': unknown wave 'organ'",
                        "sounds.json:3: sound 'b': 'X9' is not a note",
                        "sounds.json:3: sound 'b': '-' holds nothing",
                        "sounds.json:4: sound 'c': needs 'tones' or 'music'",
                        "sounds.json:5: sound 'd': 'volume' must be a number",
                        "sounds.json:6: sound 'd': unknown field 'lenght'; did you mean 'length'?",
                        "sounds.json:5: sound 'd': 'wave' must be a string",
                    }));
}

// Times that would render hours of samples at start are problems and are clamped: a game that
// starts anyway renders each sound within a few seconds' worth.
TEST(SoundBook, OutOfRangeTimesAreProblemsAndClampedForTheRun) {
  std::vector<std::string> errors;
  SoundBook book = SoundBook::Parse(R"({ "sounds": {
      "long": { "tones": [ { "frequency": 440, "length": 1e9 } ] },
      "late": { "tones": [ { "frequency": 440, "start": 1e9, "envelope": [0, 0, 1, 1e9] } ] },
      "slow": { "music": { "tempo": 1e-9, "stepsPerBeat": 4, "tracks": [ { "instrument": {}, "notes": "C4 E4" } ] } },
      "rushed": { "music": { "tempo": 120, "stepsPerBeat": 1e9, "tracks": [ { "instrument": {}, "notes": "C4" } ] } } } })",
                                    errors);
  ASSERT_EQ(book.sounds().size(), 4u);
  // The latest start of 30 seconds, the longest tone of 30 and the longest release of 10 add up to
  // the 70 seconds allowed, 560000 samples at this rate.
  for (const SoundRecipe& sound : book.sounds())
    EXPECT_LE(Synthesizer::Render(sound, kRate).size(), 70u * kRate) << sound.name;
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "sounds.json:2: sound 'long': 'length' is 1000000000, out of range: from 0 to 30",
                        "sounds.json:3: sound 'late': 'start' is 1000000000, out of range: from 0 to 30",
                        "sounds.json:3: sound 'late': 'envelope' is 1000000000, out of range: from 0 to 10",
                        "sounds.json:4: sound 'slow': 'tempo' is 1e-09, out of range: from 20 to 400",
                        "sounds.json:5: sound 'rushed': 'stepsPerBeat' is 1000000000, out of range: from 1 to 16",
                    }));
}

TEST(Synthesizer, ToneStartsOnTimeAtItsPitchAndEnds) {
  SoundRecipe recipe = Parse(R"({ "tones": [ { "wave": "sine", "frequency": 400, "start": 0.25, "length": 0.5, "gain": 0.5,
                                               "envelope": [0.01, 0.01, 1, 0.25] } ] })");
  std::vector<float> s = Synthesizer::Render(recipe, kRate);
  EXPECT_EQ(s.size(), static_cast<std::size_t>(kRate));  // 0.25 + 0.5 + 0.25 s
  EXPECT_EQ(Rms(s, 0, kRate / 4 - 1), 0) << "silent before its start";
  // 400 Hz for half a second is 200 cycles with two crossings each. The tolerance of 2 covers the
  // ends of the range.
  EXPECT_NEAR(ZeroCrossings(s, kRate / 4, 3 * kRate / 4), 400, 2) << "400 Hz: 400 crossings in half a second";
  // Measured from 0.375 to 0.625 seconds, inside the steady part of the envelope, where a sine of
  // amplitude 0.5 has a root mean square of 0.354.
  EXPECT_NEAR(Rms(s, 3 * kRate / 8, 5 * kRate / 8), 0.5f / std::sqrt(2.0f), 0.01f);
  EXPECT_LT(std::fabs(s.back()), 0.01f) << "released to silence";
}

TEST(Synthesizer, SweepsFromTheStartToTheEndFrequency) {
  SoundRecipe recipe = Parse(R"({ "tones": [ { "wave": "square", "frequency": 800, "endFrequency": 100, "length": 1,
                                               "envelope": [0, 0, 1, 0] } ] })");
  std::vector<float> s = Synthesizer::Render(recipe, kRate);
  // Compares the first tenth of a second with the last. A steady pitch would give equal counts; at
  // 800 and 100 Hz a tenth holds about 160 and 20 crossings.
  EXPECT_GT(ZeroCrossings(s, 0, kRate / 10), 2 * ZeroCrossings(s, 9 * kRate / 10, kRate));
}

TEST(Synthesizer, EnvelopeRisesDecaysHoldsAndReleases) {
  // The times are 0.1 s of rise, 0.2 s of decay to the level 0.5, and 0.4 s of release after the
  // tone's length of 1 s.
  Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
  EXPECT_NEAR(Synthesizer::EnvelopeAt(e, 1, 0.05f), 0.5f, 1e-5);
  EXPECT_NEAR(Synthesizer::EnvelopeAt(e, 1, 0.1f), 1.0f, 1e-5);
  EXPECT_NEAR(Synthesizer::EnvelopeAt(e, 1, 0.6f), 0.5f, 1e-5);
  // Halfway through the release the level is a quarter of the held one, not half: the fall follows
  // the square of the time left, 0.5 * 0.5.
  EXPECT_NEAR(Synthesizer::EnvelopeAt(e, 1, 1.2f), 0.5f * 0.25f, 1e-5);
  EXPECT_NEAR(Synthesizer::EnvelopeAt(e, 1, 1.4f), 0, 1e-6);
  EXPECT_EQ(Synthesizer::EnvelopeAt(e, 1, 1.5f), 0);
  EXPECT_EQ(Synthesizer::EnvelopeAt(e, 1, -0.1f), 0);
}

TEST(Synthesizer, MusicIsOneLoopAndItsTailsWrapToTheStart) {
  // 4 steps of 0.25 s; the last note rings on past the loop's end.
  SoundRecipe recipe = Parse(R"({ "music": { "tempo": 60, "stepsPerBeat": 4, "tracks": [
      { "instrument": { "wave": "sine", "gain": 0.5, "envelope": [0.001, 0.01, 1, 0.2] }, "notes": ". . C5 -" } ] } })");
  std::vector<float> s = Synthesizer::Render(recipe, kRate);
  // Exactly four steps, with no room added for the release; a longer buffer would leave a gap each
  // time the loop repeats.
  EXPECT_EQ(s.size(), static_cast<std::size_t>(kRate));
  EXPECT_GT(Rms(s, 0, kRate / 20), 0.05f) << "the release of the held note sounds at the loop's start";
  // The wrapped release lasts 0.2 seconds and so ends within step 0, which leaves step 1 silent.
  EXPECT_EQ(Rms(s, kRate / 4, kRate / 2 - 1), 0) << "step 1 is a rest";
  EXPECT_GT(Rms(s, kRate / 2, kRate), 0.3f) << "C5 held over steps 2 and 3";
}

TEST(Synthesizer, LoudSoundsAreScaledBelowFullScale) {
  // A gain of 1 at volume 3 would peak at 3, well past full scale.
  SoundRecipe recipe = Parse(R"({ "volume": 3, "tones": [ { "wave": "square", "frequency": 100, "length": 0.1, "gain": 1 } ] })");
  float peak = 0;
  for (float v : Synthesizer::Render(recipe, kRate)) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, 0.98f + 1e-6f);
  // The lower bound shows that the sound is scaled to just under the limit, not made much quieter
  // than needed.
  EXPECT_GT(peak, 0.9f);
}

TEST(Synthesizer, GameSoundsAreAllThereAudibleAndDistinct) {
  std::vector<std::string> errors;
  SoundBook book = SoundBook::Load(std::string(SHARDKEEP_DATA_DIR) + "/sounds.json", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  const char* needed[] = {"shot", "turret_shot", "reload", "level_up", "crystal_hurt", "turret_level_up", "card_pick", "purchase",
                          "purchase_refused", "footsteps", "jump", "boss_roar", "game_music", "boss_music"};
  std::vector<std::vector<float>> rendered;
  for (const char* name : needed) {
    const SoundRecipe* recipe = book.Find(name);
    ASSERT_TRUE(recipe) << name;
    rendered.push_back(Synthesizer::Render(*recipe, kRate));
    // A recipe can be valid and still render to near silence, so the loudness over the whole sound
    // is checked too.
    EXPECT_GT(Rms(rendered.back(), 0, rendered.back().size()), 0.01f) << name;
  }
  // Compares every pair of renderings once, so a recipe copied under a second name without a
  // change is caught.
  for (std::size_t a = 0; a < rendered.size(); ++a)
    for (std::size_t b = a + 1; b < rendered.size(); ++b) EXPECT_NE(rendered[a], rendered[b]) << needed[a] << " sounds like " << needed[b];
}

}  // namespace
}  // namespace frontend
