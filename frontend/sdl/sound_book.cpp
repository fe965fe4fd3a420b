/*
 * Turns the JSON text of sounds into recipes, reporting every problem and carrying on with
 * defaults. Parse and Load differ only in where the source comes from; both end in Read, which
 * walks the "sounds" section and gives each sound its own ToneReader. A sound is either music,
 * read track by track by ReadMusic, or a list of tones, and ReadTrack uses the same tone reading
 * for its instrument. Numbers that decide how much is rendered are kept in ranges here.
 */
#include "frontend/sdl/sound_book.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "frontend/sdl/recipe_source.h"
#include "frontend/sdl/recipe_values.h"

namespace frontend {
namespace {

using json = engine::Json;

constexpr std::string_view kSections[] = {"sounds"};

using Range = RecipeValues::Range;
// Every sound is rendered whole at start. A tone's start and length (the shipped ones reach
// 0.42 s and 1.3 s) and its envelope's times (at most 0.6 s shipped) keep one sound within
// a few seconds of samples.
constexpr Range kToneSeconds{0, 30};
constexpr Range kEnvelopeSeconds{0, 10};
// Music: the shipped tunes play 84 to 146 beats a minute in 2 to 4 steps a beat, 128 steps at
// most, and loop after 23 s at most.
constexpr Range kTempo{20, 400};
constexpr Range kStepsPerBeat{1, 16};
constexpr std::size_t kMostMusicSteps = 4096;
constexpr float kLongestMusicSeconds = 600;

struct WaveName {
  std::string_view name;
  Wave wave;
};
constexpr WaveName kWaves[] = {{"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};

class ToneReader : public RecipeValues {
 public:
  // Marks that no note is sounding, since step 0 is a valid index.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  using RecipeValues::RecipeValues;

  // A tone that cannot be read is reported and comes back with its defaults, and the callers still
  // keep it.
  Tone Read(const json& tone) {
    Tone t;
    if (!tone.is_object()) {
      Problem(tone, "a tone must be an object");
      return t;
    }
    OnlyKeys(tone, {"wave", "frequency", "endFrequency", "duty", "vibratoRate", "vibratoDepth", "start", "length",
                    "gain", "lowpass", "highpass", "envelope"});
    std::string wave = Text(tone, "wave", "sine");
    bool known = false;
    for (const WaveName& w : kWaves)
      if (w.name == wave) t.wave = w.wave, known = true;
    if (!known) Problem(tone.contains("wave") ? tone["wave"] : tone, "unknown wave '" + wave + "'");
    // A string is a note name and anything else is read as a number. A missing key also takes the
    // number path, which leaves the default frequency.
    if (auto it = tone.find("frequency"); it != tone.end() && it->is_string()) {
      t.frequency = SoundBook::NoteFrequency(it->get<std::string>());
      if (t.frequency <= 0) Problem(*it, "'" + it->get<std::string>() + "' is not a note");
    } else {
      t.frequency = Number(tone, "frequency", t.frequency);
    }
    t.endFrequency = Number(tone, "endFrequency", t.endFrequency);
    t.duty = Number(tone, "duty", t.duty);
    t.vibratoRate = Number(tone, "vibratoRate", t.vibratoRate);
    t.vibratoDepth = Number(tone, "vibratoDepth", t.vibratoDepth);
    t.start = Number(tone, "start", t.start, kToneSeconds);
    t.length = Number(tone, "length", t.length, kToneSeconds);
    t.gain = Number(tone, "gain", t.gain);
    t.lowpass = Number(tone, "lowpass", t.lowpass);
    t.highpass = Number(tone, "highpass", t.highpass);
    if (auto it = tone.find("envelope"); it != tone.end()) {
      // All four values are checked before any is converted. The third is a level, not a time, so
      // it alone is not clamped to the range of seconds.
      if (!it->is_array() || it->size() != 4 || !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); }))
        Problem(*it, "'envelope' must be [attack, decay, sustain, release]");
      else
        t.envelope = {Clamp(*it, "envelope", (*it)[0].get<float>(), kEnvelopeSeconds),
                      Clamp(*it, "envelope", (*it)[1].get<float>(), kEnvelopeSeconds), (*it)[2].get<float>(),
                      Clamp(*it, "envelope", (*it)[3].get<float>(), kEnvelopeSeconds)};
    }
    return t;
  }

  // Builds `notes` and `holds` in step, one entry each per step, so they have equal length. For
  // "A2 - . A2" the notes become 110, 0, 0, 110 and the holds 2, 0, 0, 1: the "-" adds to the hold
  // of step 0 and leaves its own step empty.
  Track ReadTrack(const json& track) {
    Track result;
    if (!track.is_object() || !track.contains("instrument") || !track.contains("notes") || !track["notes"].is_string()) {
      Problem(track, "a track needs an 'instrument' and a string of 'notes'");
      return result;
    }
    OnlyKeys(track, {"instrument", "notes"});
    const json& notesValue = track["notes"];
    result.instrument = Read(track["instrument"]);
    std::istringstream notes(track["notes"].get<std::string>());
    std::size_t sounding = kNone;  // the step of the note that a "-" holds
    for (std::string token; notes >> token;) {
      if (result.notes.size() == kMostMusicSteps) {
        Problem(notesValue, "more than " + std::to_string(kMostMusicSteps) + " steps of notes; the rest are left out");
        break;
      }
      // A bar line takes no step.
      if (token == "|") continue;
      if (token == "-") {
        if (sounding == kNone) Problem(notesValue, "'-' holds nothing");
        else ++result.holds[sounding];
        result.notes.push_back(0);
        result.holds.push_back(0);
        continue;
      }
      bool rest = token == ".";
      // A token that is no note is reported but still takes its step with frequency 0, so the
      // notes after it keep their place in time.
      float frequency = rest ? 0 : token == "x" ? result.instrument.frequency : SoundBook::NoteFrequency(token);
      if (!rest && token != "x" && frequency <= 0) Problem(notesValue, "'" + token + "' is not a note");
      // A rest ends the note before it, so a "-" right after a rest has nothing to hold. The index
      // is taken before the push, which makes it the step about to be added.
      sounding = rest ? kNone : result.notes.size();
      result.notes.push_back(frequency);
      result.holds.push_back(rest ? 0 : 1);
    }
    return result;
  }

};

void ReadMusic(const json& music, SoundRecipe& recipe, ToneReader& reader) {
  recipe.isMusic = true;
  if (!music.is_object()) {
    reader.Problem(music, "'music' must be an object");
    return;
  }
  reader.OnlyKeys(music, {"tempo", "stepsPerBeat", "tracks"});
  recipe.music.tempo = reader.Number(music, "tempo", recipe.music.tempo, kTempo);
  recipe.music.stepsPerBeat = reader.Count(music, "stepsPerBeat", recipe.music.stepsPerBeat, kStepsPerBeat);
  auto tracks = music.find("tracks");
  if (tracks == music.end() || !tracks->is_array() || tracks->empty()) {
    reader.Problem(tracks == music.end() ? music : *tracks, "music needs a list of 'tracks'");
    return;
  }
  for (const json& track : *tracks) {
    recipe.music.tracks.push_back(reader.ReadTrack(track));
    // The longest track sets the loop's length.
    recipe.music.steps = std::max(recipe.music.steps, static_cast<int>(recipe.music.tracks.back().notes.size()));
  }
  if (recipe.music.steps == 0) reader.Problem(music, "the music has no steps");
  // The ranges keep tempo at 20 or more and steps per beat at 1 or more, so the divisor is never
  // zero. At tempo 112 with 2 steps a beat, a step lasts 60 / 224, about 0.27 s.
  const float stepSeconds = 60 / (recipe.music.tempo * static_cast<float>(recipe.music.stepsPerBeat));
  if (static_cast<float>(recipe.music.steps) * stepSeconds > kLongestMusicSeconds) {
    reader.Problem(music, "the music lasts more than " + std::to_string(static_cast<int>(kLongestMusicSeconds)) +
                              " s before it loops; it is cut there");
    // Only the loop's length is cut; the tracks keep all their notes. At tempo 20 with 1 step a
    // beat a step lasts 3 s, so the loop ends after 200 steps.
    recipe.music.steps = static_cast<int>(kLongestMusicSeconds / stepSeconds);
  }
}

}  // namespace

float SoundBook::NoteFrequency(std::string_view note) {
  // Indexed by letter, so the table starts at A although an octave starts at C.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
  int semitone = kSemitones[note[0] - 'A'];
  std::size_t i = 1;
  if (note[i] == '#') ++semitone, ++i;
  else if (note[i] == 'b') --semitone, ++i;
  // Exactly one digit must be left after the letter and its sharp or flat. The length is tested
  // first, which keeps "C#" from reading past its end.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0;
  int octave = note[i] - '0';
  // Semitones from A4, which is 9 above C4. "C4" gives -9, about 261.6 Hz; "F#3" gives -12 + 6 - 9
  // = -15, about 185 Hz. "Cb4" has semitone -1 and so lands on B3.
  int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

SoundBook SoundBook::Parse(std::string_view text, std::vector<std::string>& errors, std::string file) {
  return Read(RecipeSource::FromText(std::move(file), text, kSections, {}, errors), errors);
}

SoundBook SoundBook::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  return Read(RecipeSource::Read(file, kSections, {}, errors), errors);
}

SoundBook SoundBook::Read(const RecipeSource& source, std::vector<std::string>& errors) {
  SoundBook book;
  for (const RecipeSource::Entry& entry : source.Section("sounds", errors)) {
    const json& sound = *entry.value;
    ToneReader reader("sound '" + entry.name + "'", *entry.document, sound, errors);
    SoundRecipe recipe;
    recipe.name = entry.name;
    if (!sound.is_object()) {
      reader.Problem("must be an object");
      // A sound that is no object is left out of the book, while one without tones or music is
      // reported below and kept silent.
      continue;
    }
    reader.OnlyKeys(sound, {"volume", "music", "tones"});
    recipe.volume = reader.Number(sound, "volume", recipe.volume);
    // With both keys present, "music" wins and the tones are not read.
    if (auto music = sound.find("music"); music != sound.end()) {
      ReadMusic(*music, recipe, reader);
    } else if (auto tones = sound.find("tones"); tones != sound.end() && tones->is_array() && !tones->empty()) {
      for (const json& tone : *tones) recipe.tones.push_back(reader.Read(tone));
    } else {
      reader.Problem("needs 'tones' or 'music'");
    }
    book.sounds_.push_back(std::move(recipe));
  }
  return book;
}

// The pointer leads into the book's own list, so it is good only while the book lives unchanged.
const SoundRecipe* SoundBook::Find(std::string_view name) const {
  for (const SoundRecipe& s : sounds_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace frontend
