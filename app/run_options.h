#pragma once
// What the command line asks the shardkeep executable to do.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct RunOptions {
  bool help = false;
  bool checkData = false;
  bool headless = false;
  bool touch = false;
  std::optional<std::string> scene;  // by name; the first scene (index 0) when not given
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> saveDir;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> input;
  std::optional<std::filesystem::path> dump;
  std::optional<std::filesystem::path> report;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::int64_t> screenshotFrame;  // --at
  // --size WxH: the screenshot's size in pixels (the window's default without it).
  std::optional<std::pair<int, int>> screenshotSize;
  // --layout FILE: what of the screenshot's interface does not fit, one fault a line.
  std::optional<std::filesystem::path> layoutReport;
  // --autoplay[=POLICY]: the bot plays, picking cards by the policy's name.
  std::optional<std::string> autoplay;
  // --forge RANKS: the run plays with these Forge ranks, held in memory (game::ForgeOption).
  std::optional<std::string> forge;
  // --character NAME: the bot's character, by its name on the selection.
  std::optional<std::string> character;
  // --autoplay-skill LEVEL: how well the bot plays, 0..1 (none: at its best).
  std::optional<float> autoplaySkill;
  // --heat N and --endless: the game scene's run at Heat N, going on after the boss.
  std::optional<int> heat;
  bool endless = false;
  std::optional<double> fastForward;           // seconds of play stepped before the window draws
  bool monkey = false;                          // --monkey[=SEED]: random input, then checks
  std::optional<std::uint64_t> monkeySeed;      // none: the monkey picks one and says it
  std::optional<int> soakRuns;                  // --soak[=RUNS]: whole runs back to back, checked
  bool digest = false;                          // --digest: print the final dump's digest
  std::optional<int> watchSpeed;                // --watch[=SPEED]: a window --replay, watched
  std::optional<std::uint64_t> unevenPicturesSeed;  // --uneven-pictures[=SEED]: a slow, irregular window
  std::optional<std::filesystem::path> frameLog;    // --frame-log FILE: each picture's figures, CSV
  std::optional<std::int64_t> holdCrowd;            // --hold-crowd N: N enemies kept alive (HeldCrowd)
};

}  // namespace app
