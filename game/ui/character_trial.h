#pragma once
// Characters a run may play without owning them: the autoplay bot's runs choose any defender
// (the balance and soak runs play every one). A trial lasts for the process and is never
// written to the store, so nothing the player bought, or did not buy, changes.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class CharacterTrial {
 public:
  // The character (by its template's name) counts as owned on the selection screen.
  static void Allow(std::string_view character);
  static bool Allowed(std::string_view character);
  // Ends every trial.
  static void Clear();

 private:
  static std::vector<std::string>& Characters();
};

}  // namespace game
