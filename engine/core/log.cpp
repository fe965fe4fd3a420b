/*
 * Hands each message to the installed sink as given, or writes it escaped to standard error when
 * the sink is empty.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

#include "engine/core/terminal_text.h"

namespace engine {
namespace {
Log::Sink& CurrentSink() {
  // Built on first use, so logging during static initialisation works.
  static Log::Sink sink;
  return sink;
}
}  // namespace

void Log::Write(std::string_view line) {
  if (auto& sink = CurrentSink()) {
    sink(line);
    return;
  }
  const std::string safe = TerminalText::Escape(line);
  std::fprintf(stderr, "%.*s\n", static_cast<int>(safe.size()), safe.data());
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace engine
