#include "game/core/mouse_show.h"

#include "engine/engine.h"

namespace game {

void MouseShow::Start() { engine::Engine::Current().input().cursorVisible = true; }

}  // namespace game
