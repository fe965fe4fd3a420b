#pragma once
// `shardkeep balance ...`: reads its options and the data, finds the characters, this
// executable and the report tool, and hands the runs to BalanceRunner.

#include <span>
#include <string_view>

namespace app {

class BalanceCommand {
 public:
  static constexpr std::string_view kName = "balance";

  // The arguments after "balance"; returns the exit code.
  static int Run(std::span<const std::string_view> arguments);
};

}  // namespace app
