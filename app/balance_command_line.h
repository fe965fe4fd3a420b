#pragma once
// The options of `shardkeep balance` ("--runs 10" or "--runs=10"), and its help.

#include <span>
#include <string>
#include <string_view>

#include "app/balance_options.h"

namespace app {

class BalanceCommandLine {
 public:
  // The arguments after "balance". False on a bad option or value, with a one-line `error`.
  static bool Parse(std::span<const std::string_view> arguments, BalanceOptions& options, std::string& error);
  static std::string Usage();
};

}  // namespace app
