#pragma once
// The banner a turret shows when it levels up. It runs its own show, so it always grows in,
// fades and goes, even when the turret that made it is gone first.

#include "engine/engine.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class LevelUpBanner : public engine::Behaviour {
  ENGINE_COMPONENT(LevelUpBanner)
 public:
  static constexpr float kStartScale = 3;
  static constexpr float kGrowSeconds = 0.5f;
  static constexpr float kFadeInSeconds = 1;
  static constexpr float kHoldSeconds = 4;
  static constexpr float kFadeOutSeconds = 2;

  void Describe(engine::FieldVisitor& v) override;

  // Grows in from three times its size and fades in, stays, fades out and destroys itself.
  engine::Sequence ScaleShow();
};

}  // namespace game
