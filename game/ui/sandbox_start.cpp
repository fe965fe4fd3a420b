#include "game/ui/sandbox_start.h"

#include "engine/scene/path_lookup.h"
#include "engine/ui/panel_alpha.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/turrets/turret.h"
#include "game/ui/character_select.h"

namespace game {

void SandboxStart::Describe(engine::FieldVisitor& v) {
  v.Field("turretLevel", turretLevel, engine::NumberRange{0, 200});
  v.LooksUp(kMoveJoystick);
  v.LooksUp(kShootJoystick);
}

void SandboxStart::Start() {
  engine::World& world = engine().world();
  auto* selection = world.FindBehaviour<选择人物>();
  // The selection stays switched off here, so the touch option is picked up for it.
  const bool mobile = engine().touchControls() || (selection && selection->isMobile);
  if (selection) selection->isMobile = mobile;
  // The character waits switched off, as it does for the selection; the sandbox starts it.
  if (Player* player = Player::Instance()) {
    player->isMobile = mobile;
    player->SetEnabled(true);
  }
  if (Gun* gun = Gun::Instance()) gun->SetEnabled(true);

  GrowTurrets();
  if (engine::SceneObject* stick = engine::FindAtPath(kMoveJoystick, *this)) stick->SetActive(mobile);
  if (engine::SceneObject* stick = engine::FindAtPath(kShootJoystick, *this)) stick->SetActive(mobile);
  engine::SceneObject* panel = selection ? selection->panel.get() : nullptr;
  if (!panel) return;  // a sandbox without the selection panel starts at once
  if (auto* alpha = panel->GetComponent<engine::PanelAlpha>()) {
    alpha->alpha = 1;
    alpha->takesPointer = true;
  }
}

namespace {

void GrowTurretsUnder(engine::SceneObject& object, std::int32_t level) {
  if (auto* turret = object.GetComponent<炮塔>()) turret->GrowTo(level);
  for (engine::SceneObject* child : object.children()) GrowTurretsUnder(*child, level);
}

}  // namespace

void SandboxStart::GrowTurrets() const {
  if (turretLevel <= 0) return;
  for (engine::SceneObject* root : object().world().roots()) GrowTurretsUnder(*root, turretLevel);
}

}  // namespace game
