#pragma once
// `shardkeep balance`: plays the planned bot runs as child processes of the same executable
// (headless, one per seed, character and policy, at most `jobs` at once), writes each run's line
// to runs.jsonl as it ends, reports progress, and finally has the report tool write report.html.
// A child that crashes, fails or runs too long gets a line that says so; the others go on.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/balance_line.h"
#include "app/balance_options.h"
#include "app/child_process.h"

namespace app {

class BalanceRunner {
 public:
  static constexpr const char* kLinesFile = "runs.jsonl";
  static constexpr const char* kReportFile = "report.html";

  // `executable` is started for each run with `data` as its data folder. `reportCommand` is the
  // report tool's argument vector before its own arguments (python3 and the script); empty when
  // there is none.
  BalanceRunner(const BalanceOptions& options, std::filesystem::path executable, std::filesystem::path data,
                std::vector<std::string> characters, std::vector<std::string> reportCommand);

  // Returns the exit code; progress goes to standard output, problems to standard error.
  int Run();

  // Every run, character by character, policy by policy, seed by seed.
  static std::vector<PlannedRun> Plan(const BalanceOptions& options, const std::vector<std::string>& characters);
  std::vector<std::string> ArgumentsFor(const PlannedRun& run) const;

 private:
  struct Running {
    PlannedRun run;
    ChildProcess process;
    std::chrono::steady_clock::time_point started;
    bool timedOut = false;
  };

  bool Prepare();
  bool StartNext(const PlannedRun& run);
  void Finish(pid_t pid, const ChildExit& exit);
  void StopOverdue();
  bool WriteReport();
  std::filesystem::path ReportPath(const PlannedRun& run) const;
  std::filesystem::path LogPath(const PlannedRun& run) const;

  BalanceOptions options_;
  std::filesystem::path executable_;
  std::filesystem::path data_;
  std::vector<std::string> characters_;
  std::vector<std::string> reportCommand_;

  std::ofstream lines_;
  std::map<pid_t, Running> running_;
  std::int64_t total_ = 0;
  std::int64_t done_ = 0;
  std::int64_t troubled_ = 0;
};

}  // namespace app
