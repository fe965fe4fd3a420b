#pragma once
// The shardkeep command line: options, their values and how they combine.

#include <span>
#include <string>
#include <string_view>

#include "app/run_options.h"

namespace app {

class CommandLine {
 public:
  // Parses the arguments after the program's name ("--frames 60" or "--frames=60"). False on
  // a bad option, value or combination, with a one-line `error`.
  static bool Parse(std::span<const std::string_view> arguments, RunOptions& options, std::string& error);
  static std::string Usage();
};

}  // namespace app
