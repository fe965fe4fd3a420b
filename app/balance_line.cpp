/*
 * Builds the JSON line that records one run, and the short text shown for it. Make starts with the
 * run's identity, then settles the status; only a finished run gets figures, copied from the
 * statistics in the child's report. Summary works from the line alone, so it needs neither the
 * process nor the report.
 */
#include "app/balance_line.h"

#include <cmath>
#include <cstdio>

#include "autoplay/bot_skill.h"

namespace app {
namespace {

constexpr std::string_view kStatsSection = "stats";
// A run that reached neither end stopped at its frame limit.
constexpr std::string_view kFrameCap = "frame cap";

// The figures a line carries over from the run's statistics, as they are.
constexpr std::string_view kCopiedFigures[] = {"survivalSeconds", "crystalLevel",  "levelSeconds",   "score",
                                               "kills",           "killsByKind",   "damageDealt",    "damageBySource",
                                               "cardsOffered",    "cardsPicked",   "turrets",        "mostEnemiesAlive",
                                               "byMinute",        "elites",        "elitesKilled",   "chestsByCards",
                                               "events",          "forgeRanks",    "forgeTierCosts",
                                               "evolutions",      "cardChoices"};

// The pointer leads into the report itself, so it is good only while that report lives. A missing
// level, or one that is not an object, gives null.
const engine::Json* StatsOf(const std::optional<engine::Json>& report) {
  if (!report || !report->is_object()) return nullptr;
  auto sections = report->find("sections");
  if (sections == report->end() || !sections->is_object()) return nullptr;
  auto stats = sections->find(kStatsSection);
  return stats != sections->end() && stats->is_object() ? &*stats : nullptr;
}

// 372.9 seconds are cut to 372 and give "6:12"; 65 give "1:05". Minutes are not turned into hours,
// so 3700 give "61:40".
std::string Clock(double seconds) {
  const auto whole = static_cast<long>(std::floor(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

engine::Json BalanceLine::Make(const PlannedRun& run, const ChildExit& exit, bool timedOut,
                               const std::optional<engine::Json>& report) {
  engine::Json line{{"run", run.index}, {"character", run.character}, {"policy", run.policy},
                    {"skill", run.skill}, {"seed", run.seed}, {"heat", run.heat}, {"forgeTier", run.forgeTier}};
  if (run.endless) line["endless"] = true;
  // Tested before the exit, so a run stopped for taking too long is recorded as that, however its
  // process then ended.
  if (timedOut) {
    line["status"] = "timed out";
    return line;
  }
  if (exit.signalled) {
    line["status"] = "crashed";
    line["signal"] = exit.Describe();
    return line;
  }
  const engine::Json* stats = StatsOf(report);
  // Exit code 0 is not enough: without statistics the run still counts as failed, and the error
  // tells a report lacking them from no report at all.
  if (exit.code != 0 || !stats) {
    line["status"] = "failed";
    line["exitCode"] = exit.code;
    line["error"] = exit.code != 0 ? exit.Describe() : (report ? "the report has no statistics" : "no report written");
    return line;
  }
  line["status"] = "finished";
  auto ending = stats->find("ending");
  line["ending"] = ending != stats->end() && ending->is_string() ? *ending : engine::Json(kFrameCap);
  for (std::string_view figure : kCopiedFigures)
    if (auto value = stats->find(figure); value != stats->end()) line[std::string(figure)] = *value;
  // What the run pays into the gold balance: its score, and the Forge's gold gained on it.
  line["goldEarned"] = stats->value("pay", stats->value("score", 0));
  // Left out when the turrets are not an array, just as a figure absent from the statistics gets
  // no key.
  if (auto turrets = stats->find("turrets"); turrets != stats->end() && turrets->is_array())
    line["turretsBuilt"] = turrets->size();
  // These stand at the top of the report, outside the statistics. Reading through report is valid
  // here because stats could not be non-null without it.
  for (std::string_view figure : {"frames", "wallSeconds", "framesPerSecond"})
    if (auto value = report->find(figure); value != report->end()) line[std::string(figure)] = *value;
  return line;
}

// Keys the line lacks fall back to defaults, which lets this also describe the shorter line
// written for a run that could not be started.
std::string BalanceLine::Summary(const engine::Json& line) {
  const int heat = line.value("heat", 0);
  std::string text = line.value("character", std::string()) + "/" + line.value("policy", std::string()) + " skill " +
                     autoplay::BotSkill::LevelText(line.value("skill", 0.0f)) +
                     (heat > 0 ? " Heat " + std::to_string(heat) : std::string()) + " seed " +
                     std::to_string(line.value("seed", std::uint64_t{0})) + ": ";
  const std::string status = line.value("status", std::string());
  if (status == "crashed") return text + "CRASHED (" + line.value("signal", std::string()) + ")";
  if (status == "timed out") return text + "TIMED OUT";
  if (status != "finished") return text + "FAILED (" + line.value("error", std::string()) + ")";
  return text + line.value("ending", std::string()) + " at " + Clock(line.value("survivalSeconds", 0.0)) + ", level " +
         std::to_string(line.value("crystalLevel", 0)) + ", " +
         std::to_string(std::lround(line.value("framesPerSecond", 0.0))) + " frames/s";
}

}  // namespace app
