#pragma once
// Destroys its object a fixed time after the object's creation step. For plain copies only, never
// for objects that go through the pool.

#include "engine/scene/behaviour.h"

namespace game {

class 自动销毁 : public engine::Behaviour {
  ENGINE_COMPONENT(自动销毁)
 public:
  static constexpr float kLifeSeconds = 3;

  void Start() override;
};

}  // namespace game
