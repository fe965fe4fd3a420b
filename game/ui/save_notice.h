#pragma once
// The menu's small notice that this game saves nothing, because another Shardkeep writes the
// same save folder (the engine's store is held elsewhere). Its words are its text label's; it is
// shown only while that holds.

#include "engine/scene/behaviour.h"

namespace game {

class SaveNotice : public engine::Behaviour {
  ENGINE_COMPONENT(SaveNotice)
 public:
  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
