#pragma once
// The build card: its stat block raises the gun's, the player's, the crystal's and the camera's
// statistics, and a pick builds its turret on the crystal's next free build slot. Every turret
// carries one too, without a button: each of the turret's level-ups applies its stat block once
// more and builds nothing.

#include "engine/scene/field_visitor.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_object.h"
#include "game/progression/upgrade_card.h"

namespace game {

class cardbuff : public UpgradeCard {
  ENGINE_COMPONENT(cardbuff)
 public:
  // The turret a pick builds; empty on a stat card and on a turret's own bonus.
  engine::TemplateRef build;
  // Shown on the card when every build slot already holds a turret (the pick then builds nothing).
  engine::ObjectRef slotsFullNote;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;

  // Applies the stat block; with isCard, also builds `build` on the next free slot.
  void Effect(bool isCard);

 protected:
  void ApplyPick() override { Effect(true); }

 private:
  // The next free build slot, or null when there is none (or no crystal base).
  engine::SceneObject* FreeSlot() const;
  void Build();
};

}  // namespace game
