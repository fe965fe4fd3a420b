#pragma once
// The enemies alive on the field (the boss included, those playing their death left out), for
// the window's frame log.

namespace engine {
class World;
}

namespace app {

class LiveEnemies {
 public:
  static int Count(const engine::World& world);
};

}  // namespace app
