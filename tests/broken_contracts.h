#pragma once
// Collects the contracts broken while it lives, instead of failing the test: for tests of the
// player's build, where a broken contract skips its step.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/contract.h"

namespace test_support {

class BrokenContracts {
 public:
  BrokenContracts()
      : previous_(engine::Contract::SetHandler(
            [this](std::string_view message, const engine::ContractPlace&) { messages.emplace_back(message); })) {}
  BrokenContracts(const BrokenContracts&) = delete;
  BrokenContracts& operator=(const BrokenContracts&) = delete;
  ~BrokenContracts() { engine::Contract::SetHandler(std::move(previous_)); }

  std::vector<std::string> messages;

 private:
  engine::Contract::Handler previous_;
};

}  // namespace test_support
