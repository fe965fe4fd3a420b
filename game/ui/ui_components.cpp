#include "game/ui/ui_components.h"

#include "engine/data/component_registry.h"
#include "game/ui/character_select.h"
#include "game/ui/sandbox_start.h"
#include "game/ui/win_menu.h"

namespace game {

void RegisterUiComponents(engine::ComponentRegistry& registry) {
  registry.Register<选择人物>();
  registry.Register<SandboxStart>();
  registry.Register<WinMenu>();
}

}  // namespace game
