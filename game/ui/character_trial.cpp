/*
 * Keeps the trial characters in one process-wide list, which Allow extends, Allowed searches by
 * exact name and Clear empties.
 */
#include "game/ui/character_trial.h"

#include <algorithm>

namespace game {

std::vector<std::string>& CharacterTrial::Characters() {
  // Created on first use and shared by every caller; Allow tests before adding, so a name appears
  // once.
  static std::vector<std::string> characters;
  return characters;
}

void CharacterTrial::Allow(std::string_view character) {
  if (!Allowed(character)) Characters().emplace_back(character);
}

bool CharacterTrial::Allowed(std::string_view character) {
  const std::vector<std::string>& characters = Characters();
  return std::find(characters.begin(), characters.end(), character) != characters.end();
}

void CharacterTrial::Clear() { Characters().clear(); }

}  // namespace game
