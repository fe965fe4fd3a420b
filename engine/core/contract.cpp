/*
 * Passes a broken contract to the installed handler, or to the build's own when none is set. The
 * handler is one static shared by the whole program, read by Broken and swapped by SetHandler.
 * SHARDKEEP_CONTRACTS_FAIL decides at compile time whether the built-in one aborts or logs.
 */
#include "engine/core/contract.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a handler can be set even during static
// initialization.
Contract::Handler& CurrentHandler() {
  static Contract::Handler handler;
  return handler;
}

// "bullet.cpp:120": the source file's own name and the line.
std::string Place(const ContractPlace& where) {
  std::string_view file = where.file;
  if (std::size_t slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  return std::string(file) + ":" + std::to_string(where.line);
}

#ifdef SHARDKEEP_CONTRACTS_FAIL
void BuildHandler(std::string_view message, const ContractPlace& where) {
  const std::string line = "broken contract at " + Place(where) + ": " + std::string(message);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::abort();
}
#else
// Once per place: a contract broken every frame fills no log.
void BuildHandler(std::string_view message, const ContractPlace& where) {
  static std::set<std::pair<std::string, int>> reported;
  if (!reported.emplace(where.file, where.line).second) return;
  Log::Write(std::string(message) + "; that step is skipped (" + Place(where) + ")");
}
#endif

}  // namespace

bool Contract::Broken(std::string_view message, const ContractPlace& where) {
  if (const Handler& handler = CurrentHandler())
    handler(message, where);
  else
    BuildHandler(message, where);
  // Reached only if the handler returns; the false then makes SK_EXPECT false.
  return false;
}

Contract::Handler Contract::SetHandler(Handler handler) { return std::exchange(CurrentHandler(), std::move(handler)); }

}  // namespace engine
