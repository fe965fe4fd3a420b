#include "engine/core/contract.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

Contract::Handler& CurrentHandler() {
  static Contract::Handler handler;
  return handler;
}

// "bullet.cpp:120": the source file's own name and the line.
std::string Place(const std::source_location& where) {
  std::string_view file = where.file_name();
  if (std::size_t slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  return std::string(file) + ":" + std::to_string(where.line());
}

#ifdef SHARDKEEP_CONTRACTS_FAIL
void BuildHandler(std::string_view message, const std::source_location& where) {
  const std::string line = "broken contract at " + Place(where) + ": " + std::string(message);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::abort();
}
#else
// Once per place: a contract broken every frame fills no log.
void BuildHandler(std::string_view message, const std::source_location& where) {
  static std::mutex mutex;
  static std::set<std::tuple<std::string, unsigned, unsigned>> reported;
  {
    std::lock_guard lock(mutex);
    if (!reported.emplace(where.file_name(), where.line(), where.column()).second) return;
  }
  Log::Write(std::string(message) + "; that step is skipped (" + Place(where) + ")");
}
#endif

}  // namespace

bool Contract::Broken(std::string_view message, const std::source_location& where) {
  if (const Handler& handler = CurrentHandler())
    handler(message, where);
  else
    BuildHandler(message, where);
  return false;
}

Contract::Handler Contract::SetHandler(Handler handler) { return std::exchange(CurrentHandler(), std::move(handler)); }

}  // namespace engine
