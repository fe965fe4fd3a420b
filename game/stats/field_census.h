#pragma once
// A count of the enemies on the field at one moment: every active ordinary enemy of the scene,
// and those of them inside the main camera's view. The statistics take one at each whole minute
// of survival, so a run's figures show how crowded the arena grew.

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

struct FieldCensus {
  std::int32_t minute = 0;
  std::int32_t crystalLevel = 0;
  std::int32_t enemiesAlive = 0;
  std::int32_t enemiesOnScreen = 0;

  // Counts the enemies of `world`; `viewCentre` and `halfView` bound what the camera shows
  // (a zero half view counts none on screen).
  static FieldCensus Take(const engine::World& world, engine::Vec2 viewCentre, engine::Vec2 halfView);
};

}  // namespace game
