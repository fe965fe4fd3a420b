#pragma once
// A gold rush: for `seconds` of play every orb is worth `factor` times as much, in experience
// and in score (the gold a run pays). The game's pauses do not shorten it.

#include <string>

#include "engine/scene/singleton.h"
#include "game/events/field_event.h"

namespace game {

class GoldRush : public FieldEvent {
  ENGINE_COMPONENT(GoldRush)
 public:
  float seconds = 20;
  float factor = 2;
  // Shown when the rush ends (no banner when empty or without a banner template).
  std::string endTitle;
  engine::TemplateRef banner;

  static GoldRush* Instance() { return engine::Instance<GoldRush>(); }
  // What one orb is worth now: the running rush's factor, else 1.
  static float OrbWorth();

  void Describe(engine::FieldVisitor& v) override;
  void OnDisable() override;
  void Update() override;
  std::string Begin() override;

  bool running() const { return left_ > 0; }
  float secondsLeft() const { return left_; }

 private:
  float left_ = 0;
};

}  // namespace game
