#pragma once
// The bot's view of a Ranger beside the crystal at the centre of a 19 × 10.8 view, with the
// enemies given: the battle the fighter and the skill tests play out.

#include <vector>

#include "autoplay/fighter.h"

namespace autoplay_test {

inline autoplay::Battle RangerArena(const std::vector<autoplay::Sighting>& enemies) {
  autoplay::Battle b;
  b.player = {0, -1.4f};
  b.gun = b.player;
  b.crystal = {0, 0};
  b.view = {{-9.6f, -5.4f}, {9.6f, 5.4f}};
  b.enemies = enemies;
  b.range = 9;
  b.bulletSpeed = 14;
  b.clip = 10;
  b.fullClip = 10;
  b.reloadSeconds = 1.5f;
  return b;
}

}  // namespace autoplay_test
