#pragma once
// The soak's runs played by the autoplay bot from the menu on: a fresh bot for each run picks
// the character, plays until game over or the win, and the run is over when the scene shows
// its end.

#include <optional>
#include <string>

#include "autoplay/auto_player.h"
#include "soak/soak_driver.h"

namespace soak {

class BotDriver final : public SoakDriver {
 public:
  BotDriver(autoplay::CardPolicy policy, std::string character);

  void BeginRun(std::uint64_t seed) override;
  void Think(engine::Engine& engine) override;
  bool RunOver(engine::Engine& engine) override;
  std::string Name() const override;

 private:
  autoplay::CardPolicy policy_;
  std::string character_;
  std::optional<autoplay::AutoPlayer> bot_;
};

}  // namespace soak
