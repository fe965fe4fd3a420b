/*
 * Turns the program's arguments into a RunOptions by way of one table, in which each row names an
 * option, says whether it takes a value and holds the function that checks and stores it. Parse
 * walks the arguments from left to right, looks each one up and applies it at once. Once the last
 * one is stored, it runs the two combination checks, so those don't depend on the order in which
 * options were typed. The first problem ends the parse with a one-line message.
 */
#include "app/command_line.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "app/fast_forward.h"
#include "app/option_values.h"
#include "autoplay/bot_skill.h"
#include "autoplay/card_policy.h"
#include "game/progression/forge_option.h"

namespace app {
namespace {

using Apply = std::function<bool(std::string_view value, RunOptions& options)>;

// One row of the table. Parse builds the message for a bad value from the name, "takes" and
// `rule`, so a rule must read on from there: "--heat takes a Heat level from 0 to 10, not "11"".
// `apply` both checks and stores, and returns false to refuse the value.
struct Option {
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string rule;            // what a bad value breaks, for the message
  Apply apply;
  // The value may be left out ("--autoplay" or "--autoplay=first"); it is given only after '='.
  bool valueOptional = false;
};

// Makes the setter of a flag from a pointer to its member, so one function serves every bool
// option. The value is ignored: Parse refuses one for a flag before it gets here.
Apply Flag(bool RunOptions::*member) {
  return [member](std::string_view, RunOptions& o) {
    o.*member = true;
    return true;
  };
}

// Refuses an empty value such as "--dump=", which would otherwise leave an empty path that counts
// as given. Whether the file or folder exists is not looked at here.
Apply Path(std::optional<std::filesystem::path> RunOptions::*member) {
  return [member](std::string_view value, RunOptions& o) {
    if (value.empty()) return false;
    o.*member = std::filesystem::path(std::string(value));
    return true;
  };
}

// The setter keeps its own copy of the range. The member is written only after the number has
// passed, so a refused value leaves it as it was. The rows take their rule text from the same
// range, which keeps limit and message together.
Apply Count(std::optional<std::int64_t> RunOptions::*member, CountRange range) {
  return [member, range](std::string_view value, RunOptions& o) {
    auto number = range.Parse(value);
    if (!number) return false;
    o.*member = *number;
    return true;
  };
}

constexpr CountRange kFrames{1, kMostFrames};
// A frame number starts at 0 where a count of frames starts at 1: "--at 0" asks for the picture
// before the first step.
constexpr CountRange kFrameNumber{0, kMostFrames};
// The software renderer draws a screenshot of up to this many pixels a side.
constexpr int kLargestPicture = 8192;
constexpr PositiveRange kSeconds{kMostSeconds};
// Each soak run is a whole run (twenty minutes of play by default).
constexpr CountRange kSoakRuns{1, 10000};
// The largest crowd the window's frame is measured with.
constexpr CountRange kHeldCrowd{1, 20000};

// Kept in step with autoplay::CardChooser::kPolicyNames (a test compares them).
constexpr std::string_view kPolicyRule = "a card policy: first, random, damage, turrets or elements";

// Checking that a run plays alike everywhere: its digest, a replay watched, a slow window.
std::vector<Option> ReplayCheckOptions() {
  return {
      {"--digest", "", "", Flag(&RunOptions::digest)},
      {"--watch", "SPEED", "a watch speed: 1, 2 or 4",
       [](std::string_view v, RunOptions& o) {
         // A bare "--watch" means speed 1. "--watch=3" may be a number, but the next line refuses
         // it.
         o.watchSpeed = v.empty() ? std::optional<int>(1) : ParseInteger<int>(v);
         return o.watchSpeed && (*o.watchSpeed == 1 || *o.watchSpeed == 2 || *o.watchSpeed == 4);
       },
       true},
      {"--frame-log", "FILE", "a file", Path(&RunOptions::frameLog)},
      {"--hold-crowd", "N", kHeldCrowd.Rule(), Count(&RunOptions::holdCrowd, kHeldCrowd)},
      {"--uneven-pictures", "SEED", "a whole number from 0 as its seed",
       [](std::string_view v, RunOptions& o) {
         // A bare "--uneven-pictures" uses seed 1 each time, unlike a bare "--monkey", which
         // leaves its seed unset.
         o.unevenPicturesSeed = v.empty() ? std::optional<std::uint64_t>(1) : ParseInteger<std::uint64_t>(v);
         return o.unevenPicturesSeed.has_value();
       },
       true},
  };
}

// The combination checks for the options of ReplayCheckOptions; empty when they fit. Parse asks
// this only after CombinationError has found nothing, so a message from there comes first.
std::string ReplayCheckCombinationError(const RunOptions& o) {
  if (o.checkData && (o.digest || o.watchSpeed || o.unevenPicturesSeed || o.frameLog || o.holdCrowd))
    return "--check-data goes with no other option than --data";
  if (o.watchSpeed && (o.headless || !o.replay)) return "--watch goes with --replay in the window";
  if (o.unevenPicturesSeed && o.headless) return "--uneven-pictures goes with the window";
  if (o.frameLog && (o.headless || o.screenshot)) return "--frame-log goes with the window";
  // A held crowd stops the scene's spawners, so recorded input would meet another field than the
  // one it was played on; that is why --replay is refused here too.
  if (o.holdCrowd && (o.headless || o.screenshot || o.replay))
    return "--hold-crowd goes with the window, without --replay";
  if (o.digest && (o.monkey || o.soakRuns)) return "--digest goes with a run that ends with one dump";
  return {};
}

// Builds the table on the first call and keeps it until the program ends. Nothing changes it
// afterwards, so the pointers that FindOption hands out stay valid.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = [] {
    std::vector<Option> all = {
      {"--help", "", "", Flag(&RunOptions::help)},
      {"--check-data", "", "", Flag(&RunOptions::checkData)},
      {"--headless", "", "", Flag(&RunOptions::headless)},
      {"--touch", "", "", Flag(&RunOptions::touch)},
      {"--scene", "NAME", "a scene's name",
       [](std::string_view v, RunOptions& o) {
         // Only an empty name is refused here. No scene data is at hand while the command line is
         // read, so an unknown name passes this point.
         o.scene = std::string(v);
         return !v.empty();
       }},
      {"--frames", "N", kFrames.Rule(), Count(&RunOptions::frames, kFrames)},
      {"--seconds", "S", kSeconds.Rule(),
       [](std::string_view v, RunOptions& o) {
         o.seconds = kSeconds.Parse(v);
         return o.seconds.has_value();
       }},
      {"--seed", "N", "a whole number from 0",
       [](std::string_view v, RunOptions& o) {
         auto seed = ParseInteger<std::uint64_t>(v);
         if (!seed) return false;
         o.seed = *seed;
         return true;
       }},
      {"--save-dir", "DIR", "a folder", Path(&RunOptions::saveDir)},
      {"--data", "DIR", "a folder", Path(&RunOptions::dataDir)},
      {"--input", "FILE", "a file", Path(&RunOptions::input)},
      {"--dump", "FILE", "a file", Path(&RunOptions::dump)},
      {"--report", "FILE", "a file", Path(&RunOptions::report)},
      {"--record", "FILE", "a file", Path(&RunOptions::record)},
      {"--replay", "FILE", "a file", Path(&RunOptions::replay)},
      {"--screenshot", "FILE", "a file", Path(&RunOptions::screenshot)},
      {"--size", "WxH", "a picture size in pixels such as 1280x720",
       [](std::string_view v, RunOptions& o) {
         // Splits at the first 'x': "1280x720" gives 1280 and 720. Both sides must then lie
         // between 1 and kLargestPicture, so "0x720" and "9000x720" are refused.
         const std::size_t x = v.find('x');
         if (x == std::string_view::npos) return false;
         auto width = ParseInteger<int>(v.substr(0, x)), height = ParseInteger<int>(v.substr(x + 1));
         if (!width || !height || *width < 1 || *height < 1 || *width > kLargestPicture || *height > kLargestPicture) return false;
         o.screenshotSize = std::pair{*width, *height};
         return true;
       }},
      {"--layout", "FILE", "a file", Path(&RunOptions::layoutReport)},
      {"--at", "FRAME", "a frame number: " + kFrameNumber.Rule(), Count(&RunOptions::screenshotFrame, kFrameNumber)},
      {"--autoplay", "POLICY", std::string(kPolicyRule),
       [](std::string_view v, RunOptions& o) {
         // A bare "--autoplay" is turned into the default policy's name, so both forms store a
         // name and go through the same lookup.
         const std::string_view name = v.empty() ? autoplay::CardChooser::NameOf(autoplay::CardChooser::kDefaultPolicy) : v;
         o.autoplay = std::string(name);
         return autoplay::CardChooser::PolicyNamed(name).has_value();
       },
       true},
      {"--autoplay-skill", "LEVEL", "a number from 0 to 1",
       [](std::string_view v, RunOptions& o) {
         o.autoplaySkill = autoplay::BotSkill::ParseLevel(v);
         return o.autoplaySkill.has_value();
       }},
      {"--character", "NAME", "a character's name",
       [](std::string_view v, RunOptions& o) {
         // Checked against the data later, by BotSetup::PrepareCharacter, which has the catalog.
         o.character = std::string(v);
         return !v.empty();
       }},
      {"--heat", "N", "a Heat level from 0 to 10",
       [](std::string_view v, RunOptions& o) {
         // Level 0 fills the optional like any other, so "--heat 0" counts as given in the
         // combination checks, which ask whether a value is there and not what it is.
         o.heat = ParseInteger<int>(v);
         return o.heat && *o.heat >= 0 && *o.heat <= 10;
       }},
      {"--endless", "", "", Flag(&RunOptions::endless)},
      {"--forge", "RANKS", std::string(game::ForgeOption::kRule),
       [](std::string_view v, RunOptions& o) {
         // The ranks are kept as text and not taken apart here; only an empty value is refused.
         o.forge = std::string(v);
         return !v.empty();
       }},
      {"--fast-forward", "SECONDS", "a number of seconds above 0 and at most 3600",
       [](std::string_view v, RunOptions& o) {
         auto seconds = ParseNumber(v);
         // The limit comes from FastForward::kMaxSeconds, but the rule text of this row spells out
         // 3600, so the two have to change together.
         if (!seconds || *seconds <= 0 || *seconds > FastForward::kMaxSeconds) return false;
         o.fastForward = *seconds;
         return true;
       }},
      {"--monkey", "SEED", "a whole number from 0 as its seed",
       [](std::string_view v, RunOptions& o) {
         // The mode and its seed are kept apart: "--monkey=7" sets both, while a bare "--monkey"
         // only turns the mode on and leaves the seed to be picked later.
         o.monkey = true;
         if (v.empty()) return true;
         o.monkeySeed = ParseInteger<std::uint64_t>(v);
         return o.monkeySeed.has_value();
       },
       true},
      {"--soak", "RUNS", "a number of runs: " + kSoakRuns.Rule(),
       [](std::string_view v, RunOptions& o) {
         // A bare "--soak" means 20 runs. The cast to int loses nothing, as the range ends at
         // 10000.
         std::optional<std::int64_t> runs = v.empty() ? std::optional<std::int64_t>(20) : kSoakRuns.Parse(v);
         if (runs) o.soakRuns = static_cast<int>(*runs);
         return runs.has_value();
       },
       true},
    };
    // The loop keeps the returned vector alive until it ends, so its rows can be moved out instead
    // of copied.
    for (Option& option : ReplayCheckOptions()) all.push_back(std::move(option));
    return all;
  }();
  return options;
}

// Returns the row with exactly this name, or null; a shortened name such as "--frame" finds
// nothing. "-h" has no row of its own and borrows that of "--help".
const Option* FindOption(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const Option& option : Options())
    if (option.name == name) return &option;
  return nullptr;
}

// How the options combine; empty when they do.
std::string CombinationError(const RunOptions& o) {
  // The checks run from top to bottom and the first that fails supplies the message, so their
  // order decides what the player reads when several things clash.
  if (o.checkData && (o.headless || o.scene || o.frames || o.seconds || o.input || o.dump || o.report || o.record ||
                      o.replay || o.screenshot || o.touch || o.seed || o.saveDir || o.fastForward || o.autoplay ||
                      o.autoplaySkill || o.character || o.monkey || o.soakRuns || o.heat || o.endless))
    return "--check-data goes with no other option than --data";
  if (o.frames && o.seconds) return "give --frames or --seconds, not both";
  if (o.monkey && (o.input || o.replay || o.record || o.screenshot))
    return "--monkey makes its own input: it goes with no --input, --replay, --record or --screenshot";
  if (o.soakRuns && (o.monkey || o.input || o.replay || o.record || o.screenshot))
    return "--soak plays its own runs: it goes with no --monkey, --input, --replay, --record or --screenshot";
  // These two modes need no --headless to take a length, and no length to go with --headless:
  // "--soak=5 --frames 600" passes, and so does "--headless --monkey".
  const bool runsItself = o.monkey || o.soakRuns;
  if ((o.frames || o.seconds) && !o.headless && !runsItself) return "--frames and --seconds go with --headless";
  // A headless run has no window to close, so it needs an end. "--headless --autoplay" has one
  // without a length, because HeadlessRunner::FrameCount falls back to BotSetup::kFrameCap.
  if (o.headless && !o.frames && !o.seconds && !o.autoplay && !runsItself)
    return "--headless needs --frames N or --seconds S (or --autoplay, which plays until the run ends)";
  // With the next line this makes the two options a pair. "--at 0" satisfies it, since the test is
  // whether a frame was given.
  if (o.screenshot && !o.screenshotFrame) return "--screenshot needs --at FRAME";
  if (o.screenshotFrame && !o.screenshot) return "--at goes with --screenshot";
  if ((o.screenshotSize || o.layoutReport) && !o.screenshot) return "--size and --layout go with --screenshot";
  if (o.record && o.replay) return "give --record or --replay, not both";
  if (o.input && o.replay) return "give --input or --replay, not both";
  if (o.character && !o.autoplay) return "--character goes with --autoplay";
  if (o.autoplaySkill && !o.autoplay) return "--autoplay-skill goes with --autoplay";
  // Leaving --scene out is accepted, as is "--scene game"; "--heat 3 --scene sandbox" is refused.
  if ((o.heat || o.endless) && ((o.scene && *o.scene != "game") || o.replay || o.input))
    return "--heat and --endless start a run in the game scene: give them without --replay, --input or another --scene";
  if (o.forge && o.replay) return "--forge goes without --replay (a replay plays with the Forge it was recorded with)";
  // --record is not in this test: a bot's run can be recorded, and HeadlessRunner notes the bot's
  // character in the recording.
  if (o.autoplay && (o.input || o.replay)) return "--autoplay plays by itself: give it without --input or --replay";
  if (o.autoplay && o.touch) return "--autoplay plays with the keyboard and mouse: give it without --touch";
  if (o.fastForward && (o.headless || o.screenshot))
    return "--fast-forward goes with the window (--headless and --screenshot step without drawing already)";
  return {};
}

}  // namespace

// Each argument has to be known, not given before, supplied with a value where it needs one, and
// accepted by its row, in that order. After a false result `options` may be half filled and can
// even hold the refused value, so a caller should use only `error`.
bool CommandLine::Parse(std::span<const std::string_view> arguments, RunOptions& options, std::string& error) {
  std::vector<std::string_view> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::size_t equals = argument.find('=');
    // Without '=' the position is npos and substr takes the whole argument; "--seed=7" gives
    // "--seed".
    std::string_view name = argument.substr(0, equals);
    const Option* option = argument.starts_with("-") ? FindOption(name) : nullptr;
    if (!option) {
      error = argument.starts_with("-") ? "unknown option " + std::string(name) + " (see --help)"
                                        : "unexpected argument \"" + std::string(argument) + "\" (see --help)";
      return false;
    }
    // Compares the row's name and not the text typed, so "-h --help" counts as given twice, just
    // as "--seed 1 --seed=2" does.
    if (std::find(given.begin(), given.end(), option->name) != given.end()) {
      error = std::string(option->name) + " is given twice";
      return false;
    }
    given.push_back(option->name);
    std::string_view value;
    if (equals != std::string_view::npos) {
      if (option->valueName.empty()) {
        error = std::string(option->name) + " takes no value";
        return false;
      }
      // Only the first '=' splits the argument, so a value may contain more of them:
      // "--forge=Damage=5,Health=2" passes on "Damage=5,Health=2".
      value = argument.substr(equals + 1);
    } else if (!option->valueName.empty() && !option->valueOptional) {
      if (i + 1 >= arguments.size()) {
        error = std::string(option->name) + " needs a value: " + std::string(option->name) + " " +
                std::string(option->valueName);
        return false;
      }
      // The next argument is the value whatever it looks like, so "--heat -1" reaches the Heat
      // rule instead of the option lookup. Advancing `i` keeps the loop from reading it again as
      // an option. Options with an optional value never get here: in "--autoplay first" the second
      // word is reported as an unexpected argument.
      value = arguments[++i];
    }
    // A left-out optional value arrives as an empty one, and the row's function picks the default;
    // "--autoplay=" therefore means the same as "--autoplay".
    if (!option->apply(value, options)) {
      error = std::string(option->name) + " takes " + option->rule + ", not \"" + std::string(value) + "\"";
      return false;
    }
  }
  // Help skips the combination checks, so "--help --at 5" still shows it. The arguments themselves
  // must be good: an unknown option beside --help has already failed above.
  if (options.help) return true;
  // Assigned even when empty, which clears any text the caller left in `error`.
  error = CombinationError(options);
  if (error.empty()) error = ReplayCheckCombinationError(options);
  return error.empty();
}

std::string CommandLine::Usage() {
  // A raw string, printed as it stands, so its line breaks and column spaces are part of the
  // output. Defaults and limits are repeated here by hand (20 soak runs, Heat 0 to 10), so a
  // change in the table needs one here too.
  return R"(Usage: shardkeep [options]

Without --headless, opens the game window on the first scene. "shardkeep balance" plays seeded
bot runs in parallel and writes their figures and a report (see shardkeep balance --help).

  --help                 show this help
  --check-data           check every file under the data folder, print each problem, exit 1 if any
  --data DIR             the game data folder (default: the data beside the executable, the installed
                         share folder, or the source tree's data/)
  --scene NAME           start in this scene instead of the first one
  --seed N               seed of the game's random numbers (default 1)
  --save-dir DIR         the folder of the saved progress (default: XDG data folder; headless: none, in memory)
  --headless             run without a window, in fixed steps of 1/60 s
  --frames N             headless: run N frames
  --seconds S            headless: run S seconds of game time
  --input FILE           scripted input: {"events": [{"at": SECONDS, "key": "D", "down": true}, ...]}
  --dump FILE            write the live state as JSON when the run ends
  --report FILE          write a JSON summary of the run when it ends
  --record FILE          record the input of the run as a script, written when the run ends
  --replay FILE          play a recorded (or scripted) input back, in the window or headless;
                         a kept daily attempt (daily/DATE.json beside the save) begins its run
  --screenshot FILE      render frame --at FRAME of a deterministic run to a PNG file and exit
  --size WxH             the screenshot's size in pixels (default 1280x720)
  --layout FILE          with --screenshot: write a JSON list of what of the interface does not fit
                         (text cut or too tall for its box, a box off the picture), by object path
  --touch                touch controls on a desktop: on-screen joysticks, the mouse as a finger
  --autoplay[=POLICY]    the bot plays (from the menu, the selection or the arena): it walks, aims,
                         reloads and picks cards by POLICY: first, random, damage (the default),
                         turrets or elements; headless, the run ends at game over or the win (or
                         after 20 minutes without --frames or --seconds); in the window, a key
                         press or click of yours takes over
  --autoplay-skill LEVEL with --autoplay: how well the bot plays, from 0 (a newcomer: slow to notice,
                         loose aim, late reloads, shoots what is near it) to 1 (its best, the
                         default); 0.5 stands for an average first-time player
  --character NAME       with --autoplay: the character the bot chooses, by its name on the
                         selection (Ranger, Stormcaller, ...); a locked one plays without buying
  --heat N               start the game scene's run at Heat N (0 to 10), whatever is unlocked
  --endless              start the game scene's run in endless: after the boss it goes on
  --forge RANKS          the run plays with this Forge instead of the one bought: full, empty, a
                         rank for every upgrade (3), or KEY=RANK,... (Damage=5,Health=2); held
                         in memory, so the save (and its gold) is left as it was
  --fast-forward S       window: step S seconds of play without drawing (short sound effects silent)
                         before the first picture, with the scripted input or replay applied
  --monkey[=SEED]        headless, 100,000 frames (or --frames N) of seeded random input from the
                         first scene on, then check that the store in --save-dir (default: a fresh
                         temporary folder) loads and that every pooled object is accounted for;
                         without SEED it picks one and prints it; with --autoplay the bot plays
                         beneath the random input
  --soak[=RUNS]          headless, RUNS (default 20) whole runs back to back in one process, played by
                         --autoplay from the start scene (without it: a fighter that needs an arena
                         that starts at once, --scene sandbox), each cut at --frames N (default 20
                         minutes of play); after each run check the pool, the gold in the store
                         against the runs' pay, the scene's objects, and that memory stays flat
  --digest               print "digest HEX" of the final dump (what --dump writes) when the run
                         ends: the same run gives the same digest in every build; whether a sound
                         still plays and the local date are left out
  --watch[=SPEED]        window, with --replay: watch it as the game's Watch does (the watch bar,
                         your input kept away from the run) at SPEED steps per step due: 1 (the
                         default), 2 or 4
  --uneven-pictures[=SEED]  window, for testing: sleep a seeded, uneven 0 to 80 ms after each
                         picture, so that pictures come slowly and several steps fall due at once
  --frame-log FILE       window: when it closes, write a CSV line for each picture shown: seconds
                         since the first, engine steps, step ms, drawing ms (building and
                         submitting), present ms and the live enemies (bench/window/frame_times.sh)
  --hold-crowd N         window, for measuring the frame: once the scene has enemy spawners, they
                         stop and N enemies of theirs are kept alive on the field (their health
                         and the crystal's held); see bench/window/crowd_at_60.sh

Exit codes: 0 done, 1 problems in the data or the run, 2 a bad option, value or input file.
)";
}

}  // namespace app
