#pragma once
// The exit codes of the shardkeep executable.

namespace app {

enum ExitCode : int {
  kExitOk = 0,
  kExitFailed = 1,  // problems in the game's data, or a run that could not finish
  kExitUsage = 2,   // a bad option, value or input file
};

}  // namespace app
