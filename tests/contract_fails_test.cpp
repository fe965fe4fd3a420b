// Linked into every test program: a broken contract fails the running test with its message
// and where it was stated, and the code goes on as a player's build would.
#include <gtest/gtest.h>

#include "engine/core/contract.h"

namespace {

const bool kContractsFailTests = [] {
  engine::Contract::SetHandler([](std::string_view message, const engine::ContractPlace& where) {
    ADD_FAILURE_AT(where.file, where.line) << "broken contract: " << message;
  });
  return true;
}();

}  // namespace
