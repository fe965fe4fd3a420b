/*
 * Checks the requested character against the game data and makes the bot that the run options ask
 * for; without a character there is nothing to check, and without autoplay there is no bot.
 */
#include "app/bot_setup.h"

#include <iostream>

#include "app/run_setup.h"
#include "autoplay/character_roster.h"

namespace app {

bool BotSetup::PrepareCharacter(const RunOptions& options, const engine::DataCatalog& catalog) {
  if (!options.character) return true;
  const autoplay::CharacterRoster roster(catalog);
  if (!roster.Has(*options.character)) {
    std::cerr << "shardkeep: --character: no character named \"" << *options.character << "\"; the characters are "
              << roster.NameList() << '\n';
    return false;
  }
  return true;
}

std::optional<autoplay::AutoPlayer> BotSetup::MakeBot(const RunOptions& options) {
  if (!options.autoplay) return std::nullopt;
  const auto policy = autoplay::CardChooser::PolicyNamed(*options.autoplay);
  // An unknown policy name falls back to the default, a missing character to an empty name, and a
  // missing skill to 1.
  return autoplay::AutoPlayer(policy.value_or(autoplay::CardChooser::kDefaultPolicy), RunSetup::SeedOf(options),
                              options.character.value_or(std::string()),
                              autoplay::BotSkill::AtLevel(options.autoplaySkill.value_or(1.0f)));
}

}  // namespace app
