/*
 * Carries out a balance batch: it plans the runs, keeps a limited number of child processes going,
 * and writes a line for each run as it ends. Run's loop fills the free places, collects an ended
 * child, and otherwise stops overdue ones and sleeps briefly. The running_ map ties a process id
 * back to its run, and stays the measure of how many places are taken. Once the loop is over, the
 * finished lines file is handed to the report tool.
 */
#include "app/balance_runner.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <thread>

#include "app/exit_code.h"
#include "autoplay/bot_skill.h"
#include "engine/data/json_text.h"

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Names the run's report and log, so whatever tells two runs of a plan apart must appear in it, or
// they would share files. Forge, Heat and endless show only when set: rank 2, Heat 3, endless and
// seed 7 end the name in "-forge2-heat3-endless-7".
std::string RunName(const PlannedRun& run) {
  const std::string forge = run.forgeTier > 0 ? "-forge" + std::to_string(run.forgeTier) : "";
  const std::string heat = run.heat > 0 ? "-heat" + std::to_string(run.heat) : "";
  return run.character + "-" + run.policy + "-" + autoplay::BotSkill::LevelText(run.skill) + forge + heat +
         (run.endless ? "-endless" : "") + "-" + std::to_string(run.seed);
}

// to_string writes six decimals: 90 becomes "90.000000", loses its zeros and then the bare point,
// giving "90"; 2.5 gives "2.5".
std::string Number(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

// Parses without exceptions, so a report cut short by a crash comes back as nothing, like a
// missing file, and does not end the batch.
std::optional<engine::Json> ReadReport(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  engine::Json report = engine::Json::parse(in, nullptr, false);
  if (report.is_discarded()) return std::nullopt;
  return report;
}

}  // namespace

BalanceRunner::BalanceRunner(const BalanceOptions& options, fs::path executable, fs::path data,
                             std::vector<std::string> characters, std::vector<std::string> reportCommand)
    : options_(options),
      executable_(std::move(executable)),
      data_(std::move(data)),
      characters_(std::move(characters)),
      reportCommand_(std::move(reportCommand)) {
  // hardware_concurrency may return 0 when the count is unknown; at least one job is needed or the
  // loop in Run would never start anything.
  if (options_.jobs < 1) options_.jobs = std::max(1u, std::thread::hardware_concurrency());
}

// Each combination plays the same seeds, so differences between them do not come from different
// seeds. Two characters, one policy, two skills, one Heat, one Forge rank and 100 runs make 400
// entries. The index is the list's size before the entry is added, and the braces follow the field
// order of PlannedRun.
std::vector<PlannedRun> BalanceRunner::Plan(const BalanceOptions& options, const std::vector<std::string>& characters) {
  std::vector<PlannedRun> runs;
  for (const std::int32_t tier : options.forgeTiers)
    for (const std::string& character : characters)
      for (const std::string& policy : options.policies)
        for (const float skill : options.skills)
          for (int heat : options.heats)
            for (std::int64_t i = 0; i < options.runs; ++i)
              runs.push_back({static_cast<std::int64_t>(runs.size()), character, policy,
                              options.seedBase + static_cast<std::uint64_t>(i), skill, heat, options.endless, tier});
  return runs;
}

// The executable comes first, as the child's own name. The report path is the one Finish reads
// back. Heat, endless, Forge and the time cap are passed only when they are set.
std::vector<std::string> BalanceRunner::ArgumentsFor(const PlannedRun& run) const {
  std::vector<std::string> arguments{executable_.string(), "--headless",  "--scene",  "game",
                                     "--autoplay=" + run.policy, "--character", run.character, "--seed",
                                     std::to_string(run.seed), "--autoplay-skill",
                                     autoplay::BotSkill::LevelText(run.skill), "--report", ReportPath(run).string(),
                                     "--data", data_.string()};
  if (run.heat > 0) {
    arguments.push_back("--heat");
    arguments.push_back(std::to_string(run.heat));
  }
  if (run.endless) arguments.push_back("--endless");
  if (run.forgeTier > 0) {
    arguments.push_back("--forge");
    arguments.push_back(std::to_string(run.forgeTier));
  }
  if (options_.seconds) {
    arguments.push_back("--seconds");
    arguments.push_back(Number(*options_.seconds));
  }
  return arguments;
}

fs::path BalanceRunner::ReportPath(const PlannedRun& run) const { return options_.out / "reports" / (RunName(run) + ".json"); }

fs::path BalanceRunner::LogPath(const PlannedRun& run) const { return options_.out / "logs" / (RunName(run) + ".log"); }

bool BalanceRunner::Prepare() {
  std::error_code error;
  for (const char* folder : {"reports", "logs"}) {
    fs::create_directories(options_.out / folder, error);
    if (error) {
      std::cerr << "shardkeep: balance: cannot make " << (options_.out / folder).string() << ": " << error.message()
                << '\n';
      return false;
    }
  }
  // Truncates, so lines from an earlier batch in the same folder are lost. The folder itself
  // exists by now, made along with its two subfolders.
  lines_.open(options_.out / kLinesFile, std::ios::binary | std::ios::trunc);
  if (!lines_) {
    std::cerr << "shardkeep: balance: cannot write " << (options_.out / kLinesFile).string() << '\n';
    return false;
  }
  return true;
}

int BalanceRunner::Run() {
  const std::vector<PlannedRun> plan = Plan(options_, characters_);
  total_ = static_cast<std::int64_t>(plan.size());
  if (!Prepare()) return kExitFailed;
  std::cout << "balance: " << total_ << " runs, " << options_.jobs << " at a time, into " << options_.out.string()
            << std::endl;
  const auto started = std::chrono::steady_clock::now();
  std::size_t next = 0;
  while (next < plan.size() || !running_.empty()) {
    // A run that cannot be started is passed over and takes no place, so the loop goes straight on
    // to the next one.
    while (next < plan.size() && static_cast<std::int64_t>(running_.size()) < options_.jobs)
      if (!StartNext(plan[next++])) ++troubled_;
    // After an end the loop goes round at once, refilling the place and collecting further ended
    // children before it sleeps.
    if (auto ended = ChildProcess::Collect(false)) {
      Finish(ended->first, ended->second);
      continue;
    }
    StopOverdue();
    std::this_thread::sleep_for(kPollInterval);
  }
  // Closed before the report tool reads the file, so that everything is written out. A failed
  // write or close stays in the stream's state, which the exit code takes into account below.
  lines_.close();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "balance: " << total_ << " runs in " << std::lround(seconds) << " s; " << troubled_
            << " crashed, failed or timed out" << std::endl;
  bool reported = !options_.report || WriteReport();
  return troubled_ == 0 && reported && lines_ ? kExitOk : kExitFailed;
}

bool BalanceRunner::StartNext(const PlannedRun& run) {
  std::error_code ignored;
  // A report left by an earlier batch with the same name would otherwise be read as this run's
  // result if the child ended without writing one.
  fs::remove(ReportPath(run), ignored);
  std::string error;
  std::optional<ChildProcess> process = ChildProcess::Start(ArgumentsFor(run), LogPath(run), error);
  // No child exists, so Finish will never see this run; its line and its progress are written
  // here, and Run counts the trouble.
  if (!process) {
    ++done_;
    engine::Json line{{"run", run.index}, {"character", run.character}, {"policy", run.policy}, {"skill", run.skill},
                      {"seed", run.seed},  {"status", "failed"},        {"error", error}};
    lines_ << line.dump() << '\n' << std::flush;
    std::cout << "[" << done_ << "/" << total_ << "] " << BalanceLine::Summary(line) << std::endl;
    return false;
  }
  running_.emplace(process->pid(), Running{run, *process, std::chrono::steady_clock::now()});
  return true;
}

void BalanceRunner::Finish(pid_t pid, const ChildExit& exit) {
  auto found = running_.find(pid);
  if (found == running_.end()) return;  // not one of the runs
  // A copy, because erasing the entry destroys the original that the rest of the method still
  // needs.
  const Running ended = found->second;
  running_.erase(found);
  const engine::Json line = BalanceLine::Make(ended.run, exit, ended.timedOut, ReadReport(ReportPath(ended.run)));
  if (line["status"] != "finished") ++troubled_;
  lines_ << line.dump() << '\n' << std::flush;
  ++done_;
  std::cout << "[" << done_ << "/" << total_ << "] " << BalanceLine::Summary(line);
  if (line["status"] != "finished") std::cout << "; log: " << LogPath(ended.run).string();
  std::cout << std::endl;
}

void BalanceRunner::StopOverdue() {
  const auto now = std::chrono::steady_clock::now();
  for (auto& [pid, running] : running_)
    if (!running.timedOut && std::chrono::duration<double>(now - running.started).count() > options_.timeout) {
      // Keeps the child from being killed again on later rounds and tells Finish why it ended. The
      // entry stays in the map, holding its place, until the child is collected.
      running.timedOut = true;
      running.process.Kill();
    }
}

// Having no report tool is not a failure: the lines are complete, so it returns true and the exit
// code is unaffected.
bool BalanceRunner::WriteReport() {
  if (reportCommand_.empty()) {
    std::cout << "balance: no report: it needs python3 with matplotlib (apt-get install python3-matplotlib) and "
                 "tools/balance_report.py; the lines are in "
              << (options_.out / kLinesFile).string() << std::endl;
    return true;
  }
  std::vector<std::string> arguments = reportCommand_;
  for (std::string argument : {(options_.out / kLinesFile).string(), std::string("--data"), data_.string(),
                               std::string("--out"), options_.out.string()})
    arguments.push_back(std::move(argument));
  std::string error;
  std::optional<ChildProcess> process = ChildProcess::Start(arguments, options_.out / "report.log", error);
  if (!process) {
    std::cerr << "shardkeep: balance: " << error << '\n';
    return false;
  }
  std::optional<std::pair<pid_t, ChildExit>> ended;
  // Waits until the report tool itself has ended and drops any other child that turns up; no run
  // can be lost this way, since the map is empty by now.
  while ((ended = ChildProcess::Collect(true)) && ended->first != process->pid()) {
  }
  if (!ended || ended->second.signalled || ended->second.code != 0) {
    std::cerr << "shardkeep: balance: the report could not be written; see " << (options_.out / "report.log").string()
              << '\n';
    return false;
  }
  std::cout << "balance: report in " << (options_.out / kReportFile).string() << std::endl;
  return true;
}

}  // namespace app
