#pragma once
// The splitter's death: it breaks into two to four smaller enemies from the pool, which scatter
// a little from where it fell. After each child a fresh bound in [2, 5) is drawn, so two children
// come a third of the time, three four times in nine, four twice in nine.

#include "engine/scene/behaviour.h"

namespace game {

class 分裂敌人 : public engine::Behaviour {
  ENGINE_COMPONENT(分裂敌人)
 public:
  // The children's scatter: at most this far on each axis, over this long.
  static constexpr float kScatter = 0.5f;
  static constexpr float kScatterSeconds = 0.2f;
  // Each child is followed by a draw in [kBoundLow, kBoundEnd); another comes while the count is below it.
  static constexpr int kBoundLow = 2;
  static constexpr int kBoundEnd = 5;

  engine::TemplateRef enemy;

  void Describe(engine::FieldVisitor& v) override;

  // Spawns the children; returns how many.
  int Divide();
};

}  // namespace game
