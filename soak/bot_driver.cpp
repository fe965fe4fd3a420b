/*
 * Adapts the autoplay bot to the soak's driver interface: BeginRun builds a new bot from the
 * stored policy and character with the run's seed, Think passes it the engine's state, and RunOver
 * judges from the scene without asking the bot.
 */
#include "soak/bot_driver.h"

#include "autoplay/card_policy.h"
#include "engine/engine.h"

namespace soak {

BotDriver::BotDriver(autoplay::CardPolicy policy, std::string character)
    : policy_(policy), character_(std::move(character)) {}

void BotDriver::BeginRun(std::uint64_t seed) { bot_.emplace(policy_, seed, character_); }

// Needs BeginRun first, as there is no bot until then.
void BotDriver::Think(engine::Engine& engine) { bot_->Think(engine.world(), engine.viewport(), engine.input()); }

bool BotDriver::RunOver(engine::Engine& engine) {
  return autoplay::AutoPlayer::OutcomeOf(autoplay::SceneView(engine.world(), engine.viewport())) !=
         autoplay::RunOutcome::Playing;
}

std::string BotDriver::Name() const {
  return "the bot (" + std::string(autoplay::CardChooser::NameOf(policy_)) +
         (character_.empty() ? std::string()  : ", " + character_) + ")";
}

}  // namespace soak
