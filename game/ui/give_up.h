#pragma once
// Ends the run on request ("give up"): the crystal base's health goes to 0 and its own game-over
// handling does the rest (the score becomes gold once, the game-over panel fades in).

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_path.h"

namespace game {

class 炮塔槽;

class over : public engine::Behaviour {
  ENGINE_COMPONENT(over)
 public:
  static constexpr engine::ScenePath<炮塔槽> kCrystalBase{"炮塔阵"};

  void Describe(engine::FieldVisitor& v) override;

  void Over();
};

}  // namespace game
