#pragma once
// A ring closing in: `count` enemies of `enemy` evenly round the crystal at `radius`, turned by a
// random angle, all walking in at once.

#include <cstdint>
#include <string>

#include "engine/scene/scene_path.h"
#include "game/events/field_event.h"

namespace game {

class RingEvent : public FieldEvent {
  ENGINE_COMPONENT(RingEvent)
 public:
  static constexpr engine::ScenePath<engine::SceneObject> kCrystal{"水晶"};

  engine::TemplateRef enemy;
  std::int32_t count = 24;
  float radius = 11;

  void Describe(engine::FieldVisitor& v) override;
  std::string Begin() override;
};

}  // namespace game
