#pragma once
// The yardstick for the late-game benchmark: the same frame's work written as a plain
// data-oriented program, with no scene, no behaviours and no hooks. Arrays of positions and
// velocities are moved and integrated; every circle is filed in a uniform grid by a counting
// sort; overlaps are tested under the collision matrix the game uses, sorted by pair and diffed
// against the last frame into enters and stays; a bullet's enter hurts (health held), pushes the
// enemy back and shows a number; turrets pick a target from their stays and fire; orbs, numbers
// and pops are timed lerps. It is not used by the game: the benchmark runs it with the counts
// the game's frame had and prints how many times slower the game is.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/vector.h"

namespace bench {

class LateGameReference {
 public:
  // What one late-game frame holds, as the game's own frame counted it.
  struct Counts {
    int enemies = 0;
    int bullets = 0;
    int largeEffects = 0;  // halos and black holes: large colliders hurting what they enter
    int lerps = 0;         // orbs, numbers, pops and squashes: timed lerps of a position or scale
    int turrets = 0;
    float arenaHalfHeight = 5.4f;  // the view's half height; enemies walk in from beyond its edges
  };

  explicit LateGameReference(const Counts& counts);

  void Step(float dt);
  // Overlapping pairs found by the last step.
  std::size_t pairCount() const { return pairs_.size(); }
  // Bullet hits of the last step.
  std::size_t hitCount() const { return hits_; }
  // The lerps' values, so that their work is not optimised away.
  engine::Vec2 lerpSum() const;

 private:
  enum Kind : std::uint8_t { kEnemy, kBullet, kHalo, kTurretRange, kHome, kKindCount };
  struct Lerp {
    engine::Vec2 from, to, value;
    float elapsed, duration;
  };

  void MoveEnemies(float dt);
  void MoveBullets(float dt);
  void AgeEffects(float dt);
  void FileCircles();
  void FindPairs();
  void TestCell(std::uint32_t circle, std::int32_t column, std::int32_t row);
  void SortPairs();
  void Dispatch();
  void Hit(std::uint32_t bullet, std::uint32_t enemy);
  void FireTurrets(float dt);
  void AdvanceLerps(float dt);
  void Fire(engine::Vec2 from, engine::Vec2 direction);
  engine::Vec2 EdgePlace();
  static bool Collides(Kind a, Kind b);

  Counts counts_;
  std::minstd_rand random_{11};

  // Every circle, in kind order: enemies, bullets, halos, turret ranges, the crystal.
  std::vector<engine::Vec2> position_, velocity_;
  std::vector<float> radius_, life_, health_, knockBack_;
  std::vector<Kind> kind_;
  std::uint32_t firstBullet_ = 0, firstHalo_ = 0, firstTurret_ = 0, home_ = 0;
  std::uint32_t nextBullet_ = 0;
  std::vector<float> turretCooldown_;
  std::vector<std::int32_t> turretTarget_;

  // The grid of the small circles: cell of each, cell starts, circles by cell.
  float cellSize_ = 1, inverseCellSize_ = 1;
  engine::Vec2 gridOrigin_;
  std::int32_t columns_ = 1, rows_ = 1;
  std::vector<std::uint32_t> cellOf_, cellStart_, cellNext_, byCell_;

  std::vector<std::uint64_t> pairs_, previousPairs_, scratch_;
  std::vector<std::uint32_t> counts16_;
  std::vector<Lerp> lerps_;
  std::size_t nextLerp_ = 0, hits_ = 0;
};

}  // namespace bench
