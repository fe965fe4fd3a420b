#pragma once
// A Forge to play with, written on the command line (--forge): "full" (every rank), "empty", a
// rank for every upgrade ("3"), or ranks by upgrade ("Damage=5,Health=2", the rest at 0). The
// bot and headless runs use it to measure a bought Forge without buying it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game {

class Forge;

class ForgeOption {
 public:
  // The ranks of each upgrade (each within its cap), or none with `problem` saying why.
  static std::optional<std::vector<std::int32_t>> Parse(std::string_view ranksText, const Forge& forge, std::string& problem);
  // The Forge among the loaded scene's templates; null when the scene names none.
  static const Forge* ForgeInScene(const engine::World& world);
  // What Parse accepts, for the help and the messages.
  static constexpr std::string_view kRule = "full, empty, a rank for every upgrade, or KEY=RANK,... (e.g. Damage=5,Health=2)";
};

}  // namespace game
