/*
 * Turns the words after "balance" into a BalanceOptions by way of one table. Each row of the table
 * pairs an option's name with the function that checks its value and stores it. Parse walks the
 * words, finds the row, takes the value from behind the "=" or from the next word, and calls that
 * function. The first problem ends the parse, so after a failure the options may hold what the
 * earlier words set.
 */
#include "app/balance_command_line.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <vector>

#include "app/option_values.h"
#include "autoplay/bot_skill.h"
#include "autoplay/card_policy.h"

namespace app {
namespace {

using Apply = std::function<bool(std::string_view value, BalanceOptions& options, std::string& error)>;

// An empty valueName is what makes a row a flag: Parse then refuses a value and passes an empty
// one to apply. A false from apply means the value was refused; rule completes the message unless
// apply wrote a more exact one into its error argument.
struct Option {
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string rule;            // what a bad value breaks, for the message
  Apply apply;
};

// Runs per character and policy: a hundred times the default report's.
constexpr CountRange kRuns{1, 10000};
// Processes at once: more than any machine this runs on has cores.
constexpr CountRange kJobs{1, 256};
constexpr PositiveRange kSeconds{kMostSeconds};

// "a,b,c" into its non-empty parts; nothing when a part is empty or repeated.
std::optional<std::vector<std::string>> ParseList(std::string_view text) {
  // "a,b" gives "a", then drops two characters and gives "b", where no comma is left and the list
  // is returned. "a," leaves an empty text after the comma, whose empty part refuses the whole
  // list, as does an empty value.
  std::vector<std::string> parts;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string part(text.substr(0, comma));
    if (part.empty() || std::find(parts.begin(), parts.end(), part) != parts.end()) return std::nullopt;
    parts.push_back(part);
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

// Makes the apply function for a whole-number option. The member pointer says which field to fill,
// so --runs and --jobs share this code, and the field keeps its old value when the range refuses
// the text.
Apply Count(std::int64_t BalanceOptions::*member, CountRange range) {
  return [member, range](std::string_view value, BalanceOptions& o, std::string&) {
    auto number = range.Parse(value);
    if (!number) return false;
    o.*member = *number;
    return true;
  };
}

// The names are checked before the list is stored, so one unknown name leaves the default policies
// in place. A malformed list returns without an error text, and Parse then builds the message from
// the row's rule.
bool ApplyPolicies(std::string_view value, BalanceOptions& o, std::string& error) {
  auto list = ParseList(value);
  if (!list) return false;
  for (const std::string& policy : *list)
    if (!autoplay::CardChooser::PolicyNamed(policy)) {
      error = "--policies: no policy named \"" + policy + "\"; the policies are " + autoplay::CardChooser::NameList();
      return false;
    }
  o.policies = *list;
  return true;
}

// Levels are gathered aside and moved into the options once the whole list has parsed; a single
// bad level leaves o.skills as it was.
bool ApplySkills(std::string_view value, BalanceOptions& o, std::string& error) {
  auto list = ParseList(value);
  if (!list) return false;
  std::vector<float> skills;
  for (const std::string& text : *list) {
    const std::optional<float> level = autoplay::BotSkill::ParseLevel(text);
    if (!level) {
      error = "--skills: \"" + text + "\" is not a skill level from 0 to 1";
      return false;
    }
    skills.push_back(*level);
  }
  o.skills = std::move(skills);
  return true;
}

// "0,3,5" or a range "0-10"; each a Heat level from 0 to 10.
bool ApplyHeats(std::string_view value, BalanceOptions& o, std::string& error) {
  std::vector<int> heats;
  const auto dash = value.find('-');
  // from_chars stops at the first character that is not part of the number, so the end check is
  // what refuses "3x". Empty text is refused too, which makes "-1" fail: it is read as a range
  // with nothing before the dash.
  auto level = [](std::string_view text) -> std::optional<int> {
    int n = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (problem != std::errc() || end != text.data() + text.size() || n < 0 || n > 10) return std::nullopt;
    return n;
  };
  // A dash means a range only when there is no comma. "0-2" gives 0, 1, 2 and "3-3" gives just 3,
  // while "5-3" is refused because the ends must not descend.
  if (dash != std::string_view::npos && value.find(',') == std::string_view::npos) {
    const auto from = level(value.substr(0, dash)), to = level(value.substr(dash + 1));
    if (!from || !to || *from > *to) return false;
    for (int heat = *from; heat <= *to; ++heat) heats.push_back(heat);
  } else {
    auto list = ParseList(value);
    if (!list) return false;
    for (const std::string& text : *list) {
      const auto heat = level(text);
      if (!heat) {
        error = "--heats: "" + text + "" is not a Heat level from 0 to 10";
        return false;
      }
      heats.push_back(*heat);
    }
  }
  o.heats = heats;
  return !heats.empty();
}

// Built on the first call and kept until the program ends, so the row pointers from FindOption and
// the name views that Parse collects stay valid. The flag rows return the value they assign, which
// is true; --no-report assigns false and therefore negates it.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--help", "", "", [](std::string_view, BalanceOptions& o, std::string&) { return o.help = true; }},
      {"--runs", "R", kRuns.Rule(), Count(&BalanceOptions::runs, kRuns)},
      {"--characters", "A,B", "character names separated by commas",
       [](std::string_view v, BalanceOptions& o, std::string&) {
         // Checks only the form of the list; whether the characters exist is not decided here.
         auto list = ParseList(v);
         if (list) o.characters = *list;
         return list.has_value();
       }},
      {"--policies", "P,Q", "policy names separated by commas", ApplyPolicies},
      {"--skills", "L,M", "skill levels from 0 to 1 separated by commas", ApplySkills},
      {"--heats", "H", "Heat levels from 0 to 10, separated by commas, or a range such as 0-10", ApplyHeats},
      {"--endless", "", "", [](std::string_view, BalanceOptions& o, std::string&) { return o.endless = true; }},
      {"--forge-tiers", "T,U", "Forge ranks from 0 to 10 separated by commas",
       [](std::string_view v, BalanceOptions& o, std::string&) {
         auto list = ParseList(v);
         if (!list) return false;
         std::vector<std::int32_t> tiers;
         for (const std::string& item : *list) {
           // One rank that is no whole number from 0 to 10 refuses the whole list, and the options
           // keep their earlier ranks.
           auto tier = ParseInteger<std::int32_t>(item);
           if (!tier || *tier < 0 || *tier > 10) return false;
           tiers.push_back(*tier);
         }
         o.forgeTiers = tiers;
         return true;
       }},
      {"--jobs", "J", kJobs.Rule(), Count(&BalanceOptions::jobs, kJobs)},
      {"--out", "DIR", "a folder",
       [](std::string_view v, BalanceOptions& o, std::string&) {
         o.out = std::string(v);
         return !v.empty();
       }},
      {"--seed-base", "N", "a whole number from 0",
       [](std::string_view v, BalanceOptions& o, std::string&) {
         auto seed = ParseInteger<std::uint64_t>(v);
         if (seed) o.seedBase = *seed;
         return seed.has_value();
       }},
      {"--seconds", "S", kSeconds.Rule(),
       [](std::string_view v, BalanceOptions& o, std::string&) {
         // The field is itself optional, so the parse result goes straight in; a refused value
         // leaves it empty and fails the parse. --timeout has a plain number to fill and must test
         // the result first.
         o.seconds = kSeconds.Parse(v);
         return o.seconds.has_value();
       }},
      {"--timeout", "S", kSeconds.Rule(),
       [](std::string_view v, BalanceOptions& o, std::string&) {
         auto seconds = kSeconds.Parse(v);
         if (seconds) o.timeout = *seconds;
         return seconds.has_value();
       }},
      {"--data", "DIR", "a folder",
       [](std::string_view v, BalanceOptions& o, std::string&) {
         o.dataDir = std::filesystem::path(std::string(v));
         return !v.empty();
       }},
      {"--no-report", "", "", [](std::string_view, BalanceOptions& o, std::string&) { return !(o.report = false); }},
  };
  return options;
}

// The name must match in full; shortened names are not found. Because -h is mapped to the --help
// row, giving both counts as giving one option twice. Returns null when no row matches.
const Option* FindOption(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const Option& option : Options())
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace

bool BalanceCommandLine::Parse(std::span<const std::string_view> arguments, BalanceOptions& options,
                               std::string& error) {
  std::vector<std::string_view> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Only the first "=" splits the word, so "--out=a=b" has the value "a=b". Without one, substr
    // takes the whole word as the name.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Option* option = argument.starts_with("-") ? FindOption(name) : nullptr;
    if (!option) {
      error = argument.starts_with("-") ? "balance: unknown option " + std::string(name) + " (see balance --help)"
                                        : "balance: unexpected argument \"" + std::string(argument) + "\"";
      return false;
    }
    // Compares the row's name rather than the typed word, so "--runs 5 --runs=6" is caught in
    // spite of the two spellings.
    if (std::find(given.begin(), given.end(), option->name) != given.end()) {
      error = "balance: " + std::string(option->name) + " is given twice";
      return false;
    }
    given.push_back(option->name);
    std::string_view value;
    if (equals != std::string_view::npos) {
      // Tests for the "=" and not for text behind it, so "--endless=" is refused as well.
      if (option->valueName.empty()) {
        error = "balance: " + std::string(option->name) + " takes no value";
        return false;
      }
      value = argument.substr(equals + 1);
    } else if (!option->valueName.empty()) {
      if (i + 1 >= arguments.size()) {
        error = "balance: " + std::string(option->name) + " needs a value: " + std::string(option->name) + " " +
                std::string(option->valueName);
        return false;
      }
      // Advancing i here keeps the loop from reading the value as an option of its own. The next
      // word is taken whatever it looks like, even when it starts with a dash.
      value = arguments[++i];
    }
    if (!option->apply(value, options, error)) {
      // An empty error is the sign that apply left the wording to the table, so the caller must
      // pass in an empty string; text left over from before would be shown in place of the rule.
      if (error.empty())
        error =
            "balance: " + std::string(option->name) + " takes " + option->rule + ", not \"" + std::string(value) + "\"";
      else
        error = "balance: " + error;
      return false;
    }
  }
  return true;
}

// Written by hand, not built from the table or from BalanceOptions. A new option, a changed
// default or another policy name has to be entered here too.
std::string BalanceCommandLine::Usage() {
  return R"(Usage: shardkeep balance [options]

Plays seeded whole runs with the bot, headless and in parallel processes, for each character,
card policy and skill level; writes one JSON line per run to DIR/runs.jsonl and then
DIR/report.html with plots (the report needs python3 with matplotlib).

  --runs R               runs per character, policy, skill and Heat (default 100); run i has seed
                         base + i
  --characters A,B       the characters, by name (default: all of them)
  --policies P,Q         the bot's card policies: first, random, damage, turrets, elements
                         (default damage)
  --skills L,M           the bot's skill levels, each from 0 (a newcomer) to 1 (its best), to
                         compare (default 0.5, an average first-time player)
  --heats H              the Heat levels played, "0,2,4" or "0-10" (default 0); the report shows
                         the win rate and median survival of each character by Heat
  --endless              every run in endless: after the boss it goes on until the crystal breaks
  --forge-tiers T,U      play each character and policy again with every Forge upgrade at rank
                         T, U... (default 0, the empty Forge), for the report's Forge plots
  --jobs J               runs at the same time (default: one per core)
  --out DIR              the folder for runs.jsonl, the report, and each run's log (default balance)
  --seed-base N          the first run's seed (default 1)
  --seconds S            stop each run after S seconds of game time (default: the bot's own cap)
  --timeout S            stop a run that takes more than S seconds of real time (default 600)
  --data DIR             the game data folder
  --no-report            write the lines only

Exit codes: 0 every run finished, 1 a run crashed, failed or timed out (its line says so) or the
report could not be written, 2 a bad option.
)";
}

}  // namespace app
