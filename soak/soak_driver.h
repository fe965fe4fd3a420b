#pragma once
// What plays the soak's runs: it pushes each frame's input through the engine's input state and
// says when the run it plays is over (lost or won, the run's gold paid in).

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace soak {

class SoakDriver {
 public:
  virtual ~SoakDriver() = default;
  // A fresh run starts in a freshly loaded scene.
  virtual void BeginRun(std::uint64_t seed) = 0;
  // Before every step.
  virtual void Think(engine::Engine& engine) = 0;
  // After a step: the run is over.
  virtual bool RunOver(engine::Engine& engine) = 0;
  // For the log: "the bot (damage)".
  virtual std::string Name() const = 0;
};

}  // namespace soak
