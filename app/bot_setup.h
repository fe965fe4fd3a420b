#pragma once
// What --autoplay and --character set up before a run: the bot, and the trial of a character
// the player does not own (a bot run may play any defender; nothing is bought or stored).

#include <optional>

#include "app/run_options.h"
#include "autoplay/auto_player.h"

namespace engine {
class DataCatalog;
}

namespace app {

class BotSetup {
 public:
  // Headless bot runs without --frames or --seconds stop after this many frames (20 minutes).
  static constexpr std::int64_t kFrameCap = 20 * 60 * 60;

  // False after one line on standard error when --character names no character of the data
  // (the line lists them). The run then plays that character without its being bought.
  static bool PrepareCharacter(const RunOptions& options, const engine::DataCatalog& catalog);
  // The bot of --autoplay (nothing without it), seeded from the run's seed.
  static std::optional<autoplay::AutoPlayer> MakeBot(const RunOptions& options);
};

}  // namespace app
