#pragma once
// Contracts: what the data check guarantees, stated where the code relies on it.
//
//   if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) return;
//
// A contract that holds costs one test. A broken one goes to the contract handler: the test
// programs install one that fails the running test with the message; the sanitizer build stops
// the program with it; a player's build logs it once per place and the caller skips that step.
// The message is only built when the contract is broken.

#include <functional>
#include <string_view>

namespace engine {

// Where a contract is stated in the source (the web build's C++ library has no
// std::source_location).
struct ContractPlace {
  const char* file;
  int line;
};

class Contract {
 public:
  using Handler = std::function<void(std::string_view message, const ContractPlace& where)>;

  // Reports a broken contract; always false, so that the caller can skip the step.
  static bool Broken(std::string_view message, const ContractPlace& where);
  // Replaces the handler; an empty one restores the build's own. Returns the previous one.
  static Handler SetHandler(Handler handler);
};

}  // namespace engine

#define SK_EXPECT(condition, message) \
  (static_cast<bool>(condition) || ::engine::Contract::Broken((message), ::engine::ContractPlace{__FILE__, __LINE__}))
