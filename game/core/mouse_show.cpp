/*
 * Writes the shared cursor flag in Start alone, so a later write elsewhere wins.
 */
#include "game/core/mouse_show.h"

namespace game {

void MouseShow::Start() { engine().input().cursorVisible = true; }

}  // namespace game
