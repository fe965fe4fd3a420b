#pragma once
// The Engineer's passive: the turrets its kills may leave behind for a few seconds, and the level
// the next of them gets. On the character's object that carries its Player.

#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.h"

namespace game {

class 炮塔;

class Engineer : public engine::Behaviour {
  ENGINE_COMPONENT(Engineer)
 public:
  // A kill leaves a build when a uniform draw from 0 to 99 is at most this (21 in 100).
  static constexpr int kBuildDrawLimit = 20;
  static constexpr int kDrawRange = 100;

  std::vector<engine::TemplateRef> build;
  // The level the next engineer build receives; grows by one with every build.
  std::int32_t buildLevel = 0;

  void Describe(engine::FieldVisitor& v) override;

  static bool DrawBuilds(int draw) { return draw <= kBuildDrawLimit; }
  // A dying enemy's chance: with 21 in 100, copies an entry of `build` drawn uniformly at
  // `position` as a temporary engineer build. Returns the new turret, or null.
  炮塔* TryBuild(engine::Vec3 position) const;
  // Copies `build[index]` at `position` as an engineer build.
  炮塔* BuildAt(std::size_t index, engine::Vec3 position) const;
};

}  // namespace game
