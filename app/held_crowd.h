#pragma once
// --hold-crowd N: a crowd of N enemies kept alive on the field, so that the window's frame can be
// measured with a crowd of a known size (bench/window/crowd_at_60.sh). Once the scene has its
// spawners, they stop; each member is a copy, from the pool, of one of their enemies in turn,
// placed beyond an edge of the view where they put theirs. The members' health and the
// crystal's are held, so nobody dies and the crystal levels no more; a member that reaches the
// crystal and leaves is replaced. Play goes on otherwise (the bot, the turrets, the bullets).

#include <cstdint>
#include <random>
#include <vector>

#include "engine/engine_fwd.h"
#include "engine/math/vector.h"
#include "engine/scene/object_ref.h"

namespace app {

class HeldCrowd {
 public:
  explicit HeldCrowd(int size) : members_(static_cast<std::size_t>(size)) {}

  // Before each step: tops the crowd up, once the scene has a pool, a camera, the crystal and
  // spawners of enemies.
  void Hold(engine::Engine& engine);

 private:
  // A health nothing in the game takes down within a benchmark.
  static constexpr std::int32_t kHeld = 1 << 30;

  // The spawners' enemies, with the spawners stopped; false while the scene has none.
  bool TakeOverSpawners(engine::World& world);
  engine::Vec3 EdgePlace(float orthographicSize);

  std::vector<engine::ObjectRef> members_;
  // Handles: a new scene (a restart, the menu's Play) destroys them with the spawners, and its
  // own are taken over.
  std::vector<engine::TemplateRef> templates_;
  std::minstd_rand random_{1};
};

}  // namespace app
