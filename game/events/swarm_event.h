#pragma once
// A swarm from one side: `count` enemies of `enemy` at once, in a band `spread` wide just beyond
// one edge of the view (drawn from the run's rules), all walking at the crystal.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/scene/scene_path.h"
#include "game/events/field_event.h"

namespace game {

class SwarmEvent : public FieldEvent {
  ENGINE_COMPONENT(SwarmEvent)
 public:
  static constexpr engine::ScenePath<engine::Camera> kMainCamera{"Main Camera"};

  engine::TemplateRef enemy;
  std::int32_t count = 20;
  float spread = 8;
  // What "{side}" reads for each side: right, left, top, bottom.
  std::vector<std::string> sideNames;

  void Describe(engine::FieldVisitor& v) override;
  std::string Begin() override;
};

}  // namespace game
