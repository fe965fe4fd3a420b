#pragma once
// The diagnostic log: one line per message on standard error, or into a sink that tests install.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void Write(std::string_view line);
  // Replaces the sink; an empty sink restores standard error. Returns the previous one.
  static Sink SetSink(Sink sink);
};

}  // namespace engine
