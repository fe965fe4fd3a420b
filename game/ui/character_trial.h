#pragma once
// Characters a run may play without owning them: the autoplay bot's runs choose any defender
// (the balance and soak runs play every one). A trial lasts as long as its engine and is never
// written to the store, so nothing the player bought, or did not buy, changes.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

class CharacterTrial {
 public:
  // The engine's trials (kept in its context).
  static CharacterTrial& Of(engine::Engine& engine);

  // The character (by its template's name) counts as owned on the selection screen.
  void Allow(std::string_view character);
  bool Allowed(std::string_view character) const;
  // Ends every trial.
  void Clear() { characters_.clear(); }

 private:
  std::vector<std::string> characters_;
};

}  // namespace game
