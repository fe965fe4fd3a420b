#pragma once
// The stat block of an upgrade card: 27 changes to the run's statistics, one field per statistic.
// Build cards, skill cards, the per-level bonus of every turret and the Forge's upgrades carry
// one. A field of 0 changes nothing, since each change adds the value or multiplies by
// (1 + value).

#include <cstdint>

#include "engine/scene/field_visitor.h"

namespace engine {
class Component;
}

namespace game {

struct CardStats {
  // The view grows only while the camera's orthographic size is at most this.
  static constexpr float kViewGrowthLimit = 8.5f;
  // A rate change divides by (1 + value); −1 would divide by zero, and values near it make the
  // weapon absurdly slow, so the data may not go below this.
  static constexpr double kSlowestRateChange = -0.9;

  float 射速 = 0;
  float 伤害 = 0;
  float 射程 = 0;
  float 子弹大小 = 0;
  float 散射 = 0;
  float 装填速度 = 0;
  float 移动速度 = 0;
  float 视野 = 0;
  std::int32_t 连发数量 = 0;
  std::int32_t 弹道 = 0;
  std::int32_t 弹夹容量 = 0;
  std::int32_t 子弹穿透 = 0;
  std::int32_t 生命值 = 0;
  std::int32_t 燃烧上限 = 0;
  // Element chances, in percent points.
  float 雷电概率 = 0;
  float 天使概率 = 0;
  float 恶魔概率 = 0;
  float 燃烧概率 = 0;
  float 寒霜概率 = 0;
  float 雷电伤害 = 0;
  float 天使伤害 = 0;
  float 恶魔伤害 = 0;
  float 寒霜伤害比例 = 0;
  // Run-wide shares kept by the crystal base: of each hit the crystal does not take, and added
  // to the experience of each orb, to the damage of every turret's shot and to the run's pay.
  float 护甲 = 0;
  float 经验加成 = 0;
  float 炮塔伤害 = 0;
  float 金币加成 = 0;

  // Declares the 27 fields (in the owning card's Describe) and the objects Apply looks up.
  void Describe(engine::FieldVisitor& v);
  // The fields alone, for a block kept outside the scene (a Forge upgrade's rank).
  void DescribeFields(engine::FieldVisitor& v);
  // Adds `times` × `other`, field by field: the block of several ranks or of several upgrades.
  void Add(const CardStats& other, std::int32_t times = 1);
  bool IsEmpty() const;
  // Applies the block to the run's gun, player, crystal base and main camera, in the game's fixed
  // order. A target that is missing is skipped (and logged once); the others still change.
  void Apply(const engine::Component& card) const;
};

}  // namespace game
