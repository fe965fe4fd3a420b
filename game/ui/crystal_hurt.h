#pragma once
// The crystal's own hurt: at each hit its sprite glows towards the hurt colour and settles back.
// It is drawn at the crystal only, so it may show every hit; reduced flashes glow less.

#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class CrystalHurt : public engine::Behaviour {
  ENGINE_COMPONENT(CrystalHurt)
 public:
  engine::Color hurtColour{1, 0.45f, 0.5f, 1};
  // Real seconds of the glow's rise and of its settling back.
  float riseSeconds = 0.05f;
  float settleSeconds = 0.25f;

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;

  void Hurt();

 private:
  engine::Sequence Glow();

  engine::Color restColour{1, 1, 1, 1};
};

}  // namespace game
