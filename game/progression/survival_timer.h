#pragma once
// The survival timer on the main camera: scaled seconds since the run started, shown on a slider
// against the boss mark and, when the scene gives it a label, as minutes and seconds; stopped
// for good once the crystal base reports the run over.

#include "engine/engine_fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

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
  // The "m:ss" beside the slider; optional.
  engine::Ref<engine::TextLabel> clock;

  void Describe(engine::FieldVisitor& v) override {
    v.Field("timer", timer);
    v.Field("isStart", isStart);
    v.Field("slide", slide);
    v.Field("clock", clock);
  }
  void Update() override;

  // The timer on the world's main camera, if any.
  static 计时器* OnMainCamera(const engine::World& world);
};

}  // namespace game
