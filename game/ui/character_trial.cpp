/*
 * Keeps a list of character names in the engine's context, which Allow extends and Allowed
 * searches by exact match.
 */
#include "game/ui/character_trial.h"

#include <algorithm>

#include "engine/engine.h"

namespace game {

CharacterTrial& CharacterTrial::Of(engine::Engine& engine) { return engine.context().Get<CharacterTrial>(); }

void CharacterTrial::Allow(std::string_view character) {
  // A name already listed is not added twice.
  if (!Allowed(character)) characters_.emplace_back(character);
}

bool CharacterTrial::Allowed(std::string_view character) const {
  return std::find(characters_.begin(), characters_.end(), character) != characters_.end();
}

}  // namespace game
