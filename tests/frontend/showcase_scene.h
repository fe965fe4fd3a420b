#pragma once
// Sample scenes built in code, drawn by the screenshot test and the sprite gallery: a fight in
// the arena with the playing interface, and the level-up card choice.

#include "engine/engine.h"

namespace frontend_test {

enum class Showcase { Fight, Cards };

// Fills the engine's empty scene and steps it once, so the Canvas is laid out.
void BuildShowcase(engine::Engine& engine, Showcase which);

}  // namespace frontend_test
