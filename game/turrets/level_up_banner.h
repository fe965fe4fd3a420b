#pragma once
// A banner that shows itself: it grows in and fades in, stays, fades out and destroys itself. A
// turret shows one when it levels up (the defaults are that banner's timing), a card panel shows
// one naming the picked card. It runs its own show, so it always goes, even when the turret that
// made it is gone first.

#include "engine/scene/behaviour.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class LevelUpBanner : public engine::Behaviour {
  ENGINE_COMPONENT(LevelUpBanner)
 public:
  // It starts at startScale times its size; all times in scaled seconds.
  float startScale = 3;
  float growSeconds = 0.5f;
  float fadeInSeconds = 1;
  float holdSeconds = 4;
  float fadeOutSeconds = 2;

  void Describe(engine::FieldVisitor& v) override;

  engine::Sequence ScaleShow();
};

}  // namespace game
