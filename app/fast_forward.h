#pragma once
// --fast-forward SECONDS: the window's run starts that far into play. The engine steps at its
// fixed rate without drawing, with the same work after each step as in the window (scripted
// input, a replay), so the run is the one the window would have played.

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class FastForward {
 public:
  struct Result {
    long long steps = 0;
    bool ended = false;  // `afterStep` asked to stop before the time was reached
    double realSeconds = 0;
  };

  // The longest fast-forward the command line takes: a whole run and the boss fit well inside.
  static constexpr double kMaxSeconds = 3600;

  // Steps `engine` until `seconds` of play have passed, calling `afterStep` after each step as
  // the window does; stops early once it returns false.
  static Result Run(engine::Engine& engine, double seconds, const std::function<bool()>& afterStep);
  // What happened, in one line for the player (or a measurement) to read.
  static std::string Describe(const Result& result, double seconds);
};

}  // namespace app
