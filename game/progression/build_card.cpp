#include "game/progression/build_card.h"

#include "engine/scene/path_lookup.h"
#include "game/player/gun.h"
#include "game/progression/crystal_base.h"
#include "game/turrets/turret.h"

namespace game {

void cardbuff::Describe(engine::FieldVisitor& v) {
  v.Field("build", build, engine::Needs<炮塔>{});
  stats.Describe(v);
  v.Field("evolved", evolved);
  v.Field("slotsFullNote", slotsFullNote);
}

void cardbuff::OnEnable() {
  if (slotsFullNote && build) slotsFullNote->SetActive(FreeSlot() == nullptr);
}

void cardbuff::Effect(bool isCard) {
  stats.Apply(*this);
  if (isCard) Build();
}

engine::SceneObject* cardbuff::FreeSlot() const {
  炮塔槽* base = engine::FindAtPath(Gun::kCrystalBase, *this);
  // A negative count is refused before the cast below, which would turn -1 into a huge index.
  if (!base || base->buildNum < 0) return nullptr;
  return base->object().child(static_cast<std::size_t>(base->buildNum));
}

// With every slot taken the card builds nothing; its stat changes have been made already.
void cardbuff::Build() {
  if (!build) return;  // a card of stat changes only
  engine::SceneObject* slot = FreeSlot();
  if (!slot) return;
  object().world().Instantiate(*build, slot->position(), 0);
  if (炮塔槽* base = engine::FindAtPath(Gun::kCrystalBase, *this)) ++base->buildNum;
}

}  // namespace game
