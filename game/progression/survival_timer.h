#pragma once
// The survival timer on the main camera: scaled seconds since the run started, shown on a slider
// against the boss mark, stopped for good once the crystal base reports the run over.

#include "engine/engine.h"
#include "engine/ui/slider.h"

namespace game {

class 计时器 : public engine::Behaviour {
  ENGINE_COMPONENT(计时器)
 public:
  // Survival seconds at which the boss comes; the slider is full there.
  static constexpr float kBossSeconds = 600;
  // When the boss arrives in this run: kBossSeconds, brought forward by the Heat.
  static float BossSeconds();

  float timer = 0;
  // Set by the game start.
  bool isStart = false;
  engine::Ref<engine::Slider> slide;

  void Describe(engine::FieldVisitor& v) override {
    v.Field("timer", timer);
    v.Field("isStart", isStart);
    v.Field("slide", slide);
  }
  void Update() override;

  // The timer on the world's main camera, if any.
  static 计时器* OnMainCamera(const engine::World& world);
};

}  // namespace game
