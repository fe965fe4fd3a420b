#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/contract.h"
#include "engine/core/log.h"
#include "tests/broken_contracts.h"

namespace engine {
namespace {

std::string Expensive(int& built) {
  ++built;
  return "the pool is gone";
}

// The message is built only for a broken contract, and a broken one tells the caller to skip.
TEST(Contract, AKeptContractCostsOneTestAndABrokenOneSaysSkip) {
  test_support::BrokenContracts broken;
  int built = 0;
  const int* present = &built;
  const int* absent = nullptr;
  EXPECT_TRUE(SK_EXPECT(present, Expensive(built)));
  EXPECT_EQ(built, 0);
  EXPECT_FALSE(SK_EXPECT(absent, Expensive(built)));
  EXPECT_EQ(built, 1);
  EXPECT_EQ(broken.messages, std::vector<std::string>{"the pool is gone"});
}

bool CheckTwice(const void* pointer) { return SK_EXPECT(pointer, "no object at the first place"); }

#ifdef SHARDKEEP_CONTRACTS_FAIL
TEST(ContractDeathTest, TheSanitizerBuildStopsAtABrokenContract) {
  const Contract::Handler own = Contract::SetHandler({});
  EXPECT_DEATH(CheckTwice(nullptr), "broken contract at contract_test.cpp:[0-9]+: no object at the first place");
  Contract::SetHandler(own);
}
#else
// A player's build logs each place once, however often it is broken, and goes on.
TEST(Contract, APlayersBuildLogsEachPlaceOnce) {
  const Contract::Handler own = Contract::SetHandler({});
  std::vector<std::string> lines;
  const Log::Sink previous = Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(CheckTwice(nullptr));
  EXPECT_FALSE(SK_EXPECT(false, "a second place"));
  Log::SetSink(previous);
  Contract::SetHandler(own);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("no object at the first place; that step is skipped (contract_test.cpp:"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("a second place"), std::string::npos);
}
#endif

}  // namespace
}  // namespace engine
