/*
 * Steps a flat simulation of enemies, bullets, halos, turret ranges and one crystal, all held as
 * circles in parallel arrays. An index means the same circle in each array, and the kinds lie in
 * contiguous runs marked by the first…_ fields and home_. A step moves the circles, files the
 * small ones in a grid, gathers and sorts the overlapping pairs, and compares them with the last
 * step's pairs to decide hits and turret targets. No circle is added or removed after
 * construction: spent bullets, expired halos and enemies that reach the crystal are put back at a
 * new place.
 */
#include "bench/late_game_reference.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace bench {
namespace {

// Sizes and speeds of the shipped data, rounded: a slime's and a runner's circles, a bullet's,
// a halo's, a turret's range, the crystal's contact area.
constexpr float kRadius[] = {0.35f, 0.16f, 1.5f, 4.5f, 0.9f};
constexpr float kEnemySpeed = 1.5f, kBulletSpeed = 14, kBulletLife = 1.2f, kHaloLife = 0.4f;
constexpr float kKnockBackSeconds = 0.3f, kPush = 2.5f, kDamage = 12;
constexpr float kTurretCooldown = 0.4f, kLerpSeconds = 0.8f;
// MoveEnemies writes this back every step, so damage never adds up and no enemy dies.
constexpr float kHeldHealth = 1 << 30;
constexpr float kAspect = 16.0f / 9;

// Fast at first, then slowing to a stop: 0 gives 0, 0.5 gives 0.75 and 1 gives 1.
float Ease(float t) { return t * (2 - t); }

}  // namespace

LateGameReference::LateGameReference(const Counts& counts) : counts_(counts) {
  // The order of the calls below fixes the index runs and must follow Kind. With 500 enemies, 200
  // bullets, 3 halos and 50 turrets, firstBullet_ is 500, firstHalo_ 700, firstTurret_ 703 and
  // home_ 753.
  const auto add = [&](Kind kind, int count) {
    for (int i = 0; i < count; ++i) {
      kind_.push_back(kind);
      radius_.push_back(kRadius[kind]);
      position_.emplace_back();
      velocity_.emplace_back();
      life_.push_back(0);
      health_.push_back(kHeldHealth);
      knockBack_.push_back(0);
    }
  };
  add(kEnemy, counts.enemies);
  firstBullet_ = static_cast<std::uint32_t>(kind_.size());
  add(kBullet, counts.bullets);
  firstHalo_ = static_cast<std::uint32_t>(kind_.size());
  add(kHalo, counts.largeEffects);
  firstTurret_ = static_cast<std::uint32_t>(kind_.size());
  add(kTurretRange, counts.turrets);
  home_ = static_cast<std::uint32_t>(kind_.size());
  add(kHome, 1);

  std::uniform_real_distribution<float> unit(-1, 1);
  // Scaling an edge place by 0.2 to 1 spreads the enemies along the walk in, instead of starting
  // them all at the rim.
  for (std::uint32_t i = 0; i < firstBullet_; ++i) position_[i] = EdgePlace() * (0.2f + 0.8f * std::fabs(unit(random_)));
  // Random remaining lives stagger the bullets' respawns, and the halos' below, so they do not all
  // fall on one step.
  for (std::uint32_t i = firstBullet_; i < firstHalo_; ++i) life_[i] = kBulletLife * std::fabs(unit(random_));
  for (std::uint32_t i = firstHalo_; i < firstTurret_; ++i) life_[i] = kHaloLife * std::fabs(unit(random_));
  for (int t = 0; t < counts.turrets; ++t) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(t) / static_cast<float>(std::max(1, counts.turrets));
    // Integer division puts turrets 0 to 13 at radius 2.6, 14 to 27 at 3.5, and so on outwards.
    const float ring = 2.6f + 0.9f * static_cast<float>(t / 14);
    position_[firstTurret_ + static_cast<std::uint32_t>(t)] = engine::Vec2{std::cos(angle), std::sin(angle)} * ring;
  }
  turretCooldown_.assign(static_cast<std::size_t>(counts.turrets), 0);
  // -1 means no target; other values are enemy indices.
  turretTarget_.assign(static_cast<std::size_t>(counts.turrets), -1);
  // At least one lerp, because Hit takes an index modulo the size.
  lerps_.resize(static_cast<std::size_t>(std::max(1, counts.lerps)));
  for (Lerp& lerp : lerps_) lerp = {{unit(random_), unit(random_)}, {}, {}, kLerpSeconds * std::fabs(unit(random_)), kLerpSeconds};

  // The grid covers the walk in from the edges; whatever strays further is clamped to its rim.
  cellSize_ = 2 * kRadius[kEnemy];
  // A cell is 0.7 wide, more than the 0.51 at which a bullet and an enemy touch, so the
  // neighbouring cells are enough for a bullet. A larger bullet or enemy radius must keep that
  // true.
  inverseCellSize_ = 1 / cellSize_;
  const engine::Vec2 half{counts.arenaHalfHeight * kAspect * 1.5f, counts.arenaHalfHeight * 1.5f};
  gridOrigin_ = half * -1.0f;
  // With the default half height of 5.4 the grid spans 28.8 by 16.2 units, which gives 42 columns
  // and 24 rows.
  columns_ = static_cast<std::int32_t>(std::ceil(2 * half.x * inverseCellSize_));
  rows_ = static_cast<std::int32_t>(std::ceil(2 * half.y * inverseCellSize_));
  // The extra entry lets cellStart_[cell + 1] serve as the end of the last cell too.
  cellStart_.resize(static_cast<std::size_t>(columns_ * rows_) + 1);
  cellOf_.resize(kind_.size());
  byCell_.resize(kind_.size());
  counts16_.resize(1u << 16);
}

engine::Vec2 LateGameReference::EdgePlace() {
  std::uniform_real_distribution<float> unit(-1, 1);
  const float h = counts_.arenaHalfHeight, w = h * kAspect;
  // Picks one of the four sides, one unit outside the view: x is ±10.6 or y is ±6.4 at the default
  // half height.
  switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
    case 0: return {-w - 1, unit(random_) * h};
    case 1: return {w + 1, unit(random_) * h};
    case 2: return {unit(random_) * w, h + 1};
    default: return {unit(random_) * w, -h - 1};
  }
}

void LateGameReference::Step(float dt) {
  // Order matters: the grid must be built from the moved positions, Dispatch needs sorted pairs,
  // and FireTurrets uses the targets Dispatch picked. Places changed from Dispatch onwards are
  // first tested for overlap in the next step.
  MoveEnemies(dt);
  MoveBullets(dt);
  AgeEffects(dt);
  FileCircles();
  FindPairs();
  SortPairs();
  Dispatch();
  FireTurrets(dt);
  AdvanceLerps(dt);
}

// Walk at the crystal unless pushed back; integrate.
void LateGameReference::MoveEnemies(float dt) {
  for (std::uint32_t i = 0; i < firstBullet_; ++i) {
    // While the time runs, the velocity set by Hit is left alone; a push covers about 2.5 × 0.3 =
    // 0.75 units.
    if (knockBack_[i] > 0) {
      knockBack_[i] -= dt;
    } else {
      const engine::Vec2 to = position_[home_] - position_[i];
      const float length = std::sqrt(to.x * to.x + to.y * to.y);
      velocity_[i] = length > 0 ? to * (kEnemySpeed / length) : engine::Vec2{};
    }
    position_[i] += velocity_[i] * dt;
    health_[i] = kHeldHealth;
  }
}

// Bullets fly for their time; a spent one is fired again at once from the crystal, fanning round.
void LateGameReference::MoveBullets(float dt) {
  for (std::uint32_t i = firstBullet_; i < firstHalo_; ++i) {
    position_[i] += velocity_[i] * dt;
    if ((life_[i] -= dt) > 0) continue;
    // Successive shots turn by 0.37 radians, about 21 degrees. Fire advances the same counter.
    const float angle = 0.37f * static_cast<float>(nextBullet_++);
    position_[i] = position_[home_];
    velocity_[i] = engine::Vec2{std::cos(angle), std::sin(angle)} * kBulletSpeed;
    life_[i] = kBulletLife;
  }
}

void LateGameReference::AgeEffects(float dt) {
  for (std::uint32_t i = firstHalo_; i < firstTurret_; ++i)
    if ((life_[i] -= dt) <= 0) {
      // A spent halo reappears on a random enemy. The max avoids a modulo by zero when there are
      // no enemies.
      position_[i] = position_[static_cast<std::uint32_t>(random_() % std::max<std::uint32_t>(1, firstBullet_))];
      life_[i] = kHaloLife;
    }
}

// Small circles (enemies and bullets) by a counting sort over the grid's cells.
void LateGameReference::FileCircles() {
  std::fill(cellStart_.begin(), cellStart_.end(), 0);
  for (std::uint32_t i = 0; i < firstHalo_; ++i) {
    const engine::Vec2 p = (position_[i] - gridOrigin_) * inverseCellSize_;
    const auto column = std::clamp(static_cast<std::int32_t>(p.x), 0, columns_ - 1);
    const auto row = std::clamp(static_cast<std::int32_t>(p.y), 0, rows_ - 1);
    cellOf_[i] = static_cast<std::uint32_t>(row * columns_ + column);
    // Counts go one entry ahead so that the running sum yields starts: cells holding 2, 0 and 3
    // circles give 0, 2, 0, 3 and then 0, 2, 2, 5.
    ++cellStart_[cellOf_[i] + 1];
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  // Filling advances a copy, since TestCell still needs the starts.
  cellNext_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (std::uint32_t i = 0; i < firstHalo_; ++i) byCell_[cellNext_[cellOf_[i]]++] = i;
}

bool LateGameReference::Collides(Kind a, Kind b) {
  if (a > b) std::swap(a, b);
  // Bullets, halos and turret ranges meet enemies; enemies meet the crystal.
  return a == kEnemy && b != kEnemy;
}

void LateGameReference::TestCell(std::uint32_t circle, std::int32_t column, std::int32_t row) {
  // Without this check a column past the edge would land in a neighbouring row's cell.
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  const auto cell = static_cast<std::size_t>(row * columns_ + column);
  for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
    const std::uint32_t other = byCell_[k];
    if (!Collides(kind_[circle], kind_[other])) continue;
    const engine::Vec2 d = position_[other] - position_[circle];
    const float reach = radius_[circle] + radius_[other];
    if (d.x * d.x + d.y * d.y < reach * reach)
      pairs_.push_back(std::uint64_t{std::min(circle, other)} << 32 | std::max(circle, other));
  }
}

// Each small circle against its own and the eight neighbouring cells; each large one against the
// cells its bounds cover.
void LateGameReference::FindPairs() {
  // Last step's pairs, already sorted, are kept for Dispatch, and the older buffer is reused.
  previousPairs_.swap(pairs_);
  pairs_.clear();
  for (std::uint32_t i = 0; i < firstHalo_; ++i) {
    const auto column = static_cast<std::int32_t>(cellOf_[i] % static_cast<std::uint32_t>(columns_));
    const auto row = static_cast<std::int32_t>(cellOf_[i] / static_cast<std::uint32_t>(columns_));
    if (kind_[i] == kEnemy) continue;  // enemies never meet enemies: the bullets find them
    for (std::int32_t dy = -1; dy <= 1; ++dy)
      for (std::int32_t dx = -1; dx <= 1; ++dx) TestCell(i, column + dx, row + dy);
  }
  for (std::uint32_t i = firstHalo_; i < kind_.size(); ++i) {
    // The extra cell on each side allows for an enemy's own radius, half a cell, as enemies are
    // filed by their centres. A halo of radius 1.5 reaches 2.14 + 1 cells each way.
    const engine::Vec2 low = (position_[i] - gridOrigin_) * inverseCellSize_ - engine::Vec2{1, 1} * (radius_[i] * inverseCellSize_ + 1);
    const engine::Vec2 high = low + engine::Vec2{1, 1} * (2 * radius_[i] * inverseCellSize_ + 2);
    for (auto row = static_cast<std::int32_t>(low.y); row <= static_cast<std::int32_t>(high.y); ++row)
      for (auto column = static_cast<std::int32_t>(low.x); column <= static_cast<std::int32_t>(high.x); ++column)
        TestCell(i, column, row);
  }
}

// Two 16-bit counting passes over each half of the key: pairs in (lower, higher) order.
void LateGameReference::SortPairs() {
  scratch_.resize(pairs_.size());
  // Lowest digit first; each pass keeps the order of equal digits, so the earlier passes' work
  // survives.
  for (int shift : {0, 16, 32, 48}) {
    std::fill(counts16_.begin(), counts16_.end(), 0);
    for (std::uint64_t key : pairs_) ++counts16_[(key >> shift) & 0xffff];
    std::uint32_t start = 0;
    // Turns counts into first places: 2, 0, 3 becomes 0, 2, 2.
    for (std::uint32_t& c : counts16_) start += std::exchange(c, start);
    for (std::uint64_t key : pairs_) scratch_[counts16_[(key >> shift) & 0xffff]++] = key;
    pairs_.swap(scratch_);
  }
}

// Enters (pairs not seen last frame) hurt; stays let a turret keep its aim.
void LateGameReference::Dispatch() {
  // Both lists ascend, so one forward walk compares them. If enemy 4 had pairs with 510 and 520
  // and now has 510 and 530, then 510 is a stay, 530 an enter, and 520 is passed over.
  hits_ = 0;
  auto last = previousPairs_.begin();
  for (std::uint64_t pair : pairs_) {
    while (last != previousPairs_.end() && *last < pair) ++last;
    const bool stay = last != previousPairs_.end() && *last == pair;
    const auto a = static_cast<std::uint32_t>(pair >> 32), b = static_cast<std::uint32_t>(pair);
    const Kind other = kind_[b];  // a is the enemy: enemies come first
    if (other == kTurretRange) {
      // The first pair found wins, so a free turret takes the lowest-numbered enemy in range and
      // keeps it until it fires.
      std::int32_t& target = turretTarget_[b - firstTurret_];
      if (target < 0) target = static_cast<std::int32_t>(a);
    } else if (!stay && (other == kBullet || other == kHalo)) {
      Hit(b, a);
    } else if (!stay && other == kHome) {
      position_[a] = EdgePlace();
    }
  }
}

void LateGameReference::Hit(std::uint32_t source, std::uint32_t enemy) {
  ++hits_;
  health_[enemy] -= kDamage;
  engine::Vec2 away = position_[enemy] - position_[source];
  const float length = std::sqrt(away.x * away.x + away.y * away.y);
  // An enemy exactly on the source has no direction to be pushed in, so it stands still for the
  // knock-back time.
  velocity_[enemy] = length > 0 ? away * (kPush / length) : engine::Vec2{};
  knockBack_[enemy] = kKnockBackSeconds;
  // Slots are reused in turn, overwriting whatever lerp was there.
  Lerp& number = lerps_[nextLerp_++ % lerps_.size()];
  number = {position_[enemy], position_[enemy] + engine::Vec2{0, 0.5f}, position_[enemy], 0, kLerpSeconds};
}

void LateGameReference::FireTurrets(float dt) {
  for (std::size_t t = 0; t < turretCooldown_.size(); ++t) {
    // The cooldown is reduced before the target is checked, so it also runs while idle, and a
    // rested turret fires on the step it gains a target.
    if ((turretCooldown_[t] -= dt) > 0 || turretTarget_[t] < 0) continue;
    const engine::Vec2 from = position_[firstTurret_ + t];
    const engine::Vec2 to = position_[static_cast<std::size_t>(turretTarget_[t])] - from;
    const float length = std::sqrt(to.x * to.x + to.y * to.y);
    if (length > 0) Fire(from, to * (1 / length));
    turretCooldown_[t] = kTurretCooldown;
    turretTarget_[t] = -1;
  }
}

// A turret's shot takes the bullet that has flown longest.
void LateGameReference::Fire(engine::Vec2 from, engine::Vec2 direction) {
  // With no bullets the modulo below would divide by zero.
  if (firstHalo_ == firstBullet_) return;
  const std::uint32_t bullet = firstBullet_ + nextBullet_++ % (firstHalo_ - firstBullet_);
  position_[bullet] = from;
  velocity_[bullet] = direction * kBulletSpeed;
  life_[bullet] = kBulletLife;
}

void LateGameReference::AdvanceLerps(float dt) {
  for (Lerp& lerp : lerps_) {
    lerp.elapsed += dt;
    const float t = std::min(1.0f, lerp.elapsed / lerp.duration);
    lerp.value = lerp.from + (lerp.to - lerp.from) * Ease(t);
    // The value stays at its end for this step and starts again from the beginning on the next.
    if (t >= 1) lerp.elapsed = 0;  // taken again from the pool
  }
}

engine::Vec2 LateGameReference::lerpSum() const {
  engine::Vec2 sum;
  for (const Lerp& lerp : lerps_) sum += lerp.value;
  return sum;
}

}  // namespace bench
