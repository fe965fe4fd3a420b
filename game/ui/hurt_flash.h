#pragma once
// The crystal's hurt at the edge of the view: a tint on the interface's edges (the panel alpha of
// this object) that rises at a hit, holds while the hits keep coming and fades once they stop.
// A flash is one rise and one fall and lasts at least a third of a second, so the view never
// flashes more than three times a second; a hit during the fall shows at the crystal only. With
// reduced flashes the edges stay clear (the crystal still shows its own hurt).

#include "engine/scene/behaviour.h"
#include "engine/sequence/sequence_waits.h"
#include "engine/ui/panel_alpha.h"

namespace game {

class HurtFlash : public engine::Behaviour {
  ENGINE_COMPONENT(HurtFlash)
 public:
  // The shortest flash, rise to fall: at most three flashes a second.
  static constexpr float kShortestFlashSeconds = 1.0f / 3.0f;

  // The edges' alpha at the top of a flash, and the real seconds of its rise, hold and fall.
  float peak = 0.6f;
  float riseSeconds = 0.12f;
  float holdSeconds = 0.25f;
  float fallSeconds = 0.35f;

  void Describe(engine::FieldVisitor& v) override;
  void OnDisable() override;

  void Flash();
  bool flashing() const { return showing; }

 private:
  engine::Sequence Show();

  bool showing = false;
  bool falling = false;
  bool hitAgain = false;
};

}  // namespace game
