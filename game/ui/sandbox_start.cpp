#include "game/ui/sandbox_start.h"

#include "engine/scene/path_lookup.h"
#include "engine/ui/panel_alpha.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/ui/character_select.h"

namespace game {

void SandboxStart::Describe(engine::FieldVisitor& v) {
  v.LooksUp(kMoveJoystick);
  v.LooksUp(kShootJoystick);
}

void SandboxStart::Start() {
  engine::World& world = engine::Engine::Current().world();
  auto* selection = world.FindBehaviour<选择人物>();
  // The selection stays switched off here, so the touch option is picked up for it.
  const bool mobile = engine::Engine::Current().touchControls() || (selection && selection->isMobile);
  if (selection) selection->isMobile = mobile;
  // The character waits switched off, as it does for the selection; the sandbox starts it.
  if (Player* player = Player::Instance()) {
    player->isMobile = mobile;
    player->SetEnabled(true);
  }
  if (Gun* gun = Gun::Instance()) gun->SetEnabled(true);

  if (engine::SceneObject* stick = engine::FindAtPath(kMoveJoystick, *this)) stick->SetActive(mobile);
  if (engine::SceneObject* stick = engine::FindAtPath(kShootJoystick, *this)) stick->SetActive(mobile);
  engine::SceneObject* panel = selection ? selection->panel.get() : nullptr;
  if (!panel) return;  // a sandbox without the selection panel starts at once
  if (auto* alpha = panel->GetComponent<engine::PanelAlpha>()) {
    alpha->alpha = 1;
    alpha->takesPointer = true;
  }
}

}  // namespace game
