/*
 * Tests for touch mode before each move; with no selection object present, mouse play is assumed.
 */
#include "game/core/mouse_cursor.h"

#include "engine/scene/singleton.h"
#include "game/ui/character_select.h"

namespace game {

void Mouse::Update() {
  const 选择人物* selection = engine::Instance<选择人物>();
  if (selection && selection->isMobile) {
    object().SetActive(false);
    return;
  }
  // Set every frame, so a pointer shown elsewhere is hidden again.
  engine().input().cursorVisible = false;
  engine::Vec3 mouse = engine().MouseWorld();
  mouse.z = 0;
  object().SetPosition(mouse);
}

}  // namespace game
