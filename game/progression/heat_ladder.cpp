/*
 * Decides which rungs of the Heat ladder apply to a run and folds them into one scale and one
 * shift per effect. Start settles the source: a daily date first, then the start arguments, then
 * the stored choice. Active lists the rungs that follow from it, and Refresh turns them into the
 * tables and the count that Scale, Shift and Pay read through the singleton. A change to heat_ or
 * dailyRungs_ must therefore be followed by Refresh, as in Start and Choose.
 */
#include "game/progression/heat_ladder.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/data/scene_manager.h"
#include "game/progression/crystal_base.h"
#include "game/stats/daily_run.h"
#include "game/stats/daily_seed.h"
#include "game/stats/heat_records.h"
#include "game/stats/run_statistics.h"

namespace game {

namespace {

// A whole number argument, or nothing when the text is not one.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
  // A minus sign is accepted here; Start checks the range against the ladder.
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// SplitMix64: the daily draw's own stream, so that it takes nothing from the run's generator.
std::uint64_t NextDraw(std::uint64_t& state) {
  // The state moves on by a fixed step and wraps in 64 bits, while the mixing works on a copy, so
  // the sequence depends on the seed alone.
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void HeatLadder::Describe(engine::FieldVisitor& v) {
  v.Field("goldPerModifier", goldPerModifier, engine::NumberRange{0, 10});
  v.Field("dailyModifiers", dailyModifiers, engine::NumberRange{0, 100});
  v.NeedsChildren(1, "the rungs of the ladder, one HeatModifier each, in the order of the levels");
}

std::int32_t HeatLadder::TopHeat() const { return static_cast<std::int32_t>(object().children().size()); }

// A child without a HeatModifier still counts in TopHeat, but gives null here and is passed over
// by Active, so its level changes nothing.
const HeatModifier* HeatLadder::Rung(std::int32_t index) const {
  const engine::SceneObject* child = object().child(static_cast<std::size_t>(index));
  return child ? child->GetComponent<HeatModifier>() : nullptr;
}

std::vector<const HeatModifier*> HeatLadder::Active() const {
  std::vector<const HeatModifier*> active;
  // The draw replaces the level altogether: Start does not set heat_ for a daily run, so heat()
  // does not tell how many rungs are in force there.
  if (daily_) {
    for (std::int32_t index : dailyRungs_)
      if (const HeatModifier* rung = Rung(index)) active.push_back(rung);
    return active;
  }
  for (std::int32_t i = 0; i < heat_; ++i)
    if (const HeatModifier* rung = Rung(i)) active.push_back(rung);
  return active;
}

float HeatLadder::Scale(HeatEffect effect) {
  const HeatLadder* ladder = Instance();
  // scales_ holds zeros until Refresh fills it, so without the flag an early reader would multiply
  // by 0.
  return ladder && ladder->refreshed_ ? ladder->scales_[static_cast<std::size_t>(effect)] : 1;
}

int HeatLadder::Shift(HeatEffect effect) {
  const HeatLadder* ladder = Instance();
  return ladder && ladder->refreshed_ ? ladder->shifts_[static_cast<std::size_t>(effect)] : 0;
}

std::int32_t HeatLadder::CrystalHealth(std::int32_t plain) {
  const float scale = Scale(HeatEffect::CrystalHealth);
  if (scale == 1) return plain;
  // Rounds to the nearest whole number: 50 at 0.75 is 37.5 and gives 38. The lower bound matters
  // for small values, as 1 at 0.25 would round to 0.
  return std::max(static_cast<std::int32_t>(std::lround(static_cast<float>(plain) * scale)), 1);
}

// Read by the rules every frame, so worked out once per change of the choice.
void HeatLadder::Refresh() {
  // Back to neutral first, so that a repeated call does not stack on the previous one.
  scales_.fill(1);
  shifts_.fill(0);
  activeCount_ = 0;
  for (const HeatModifier* rung : Active()) {
    const auto effect = static_cast<std::size_t>(rung->effect);
    // Rungs on the same effect combine: scales of 1.5 and 2 give 3, and shifts of 1 and 2 give 3.
    // The cast drops any fraction, so a counting amount of 0.5 adds nothing.
    if (HeatModifier::Counts(rung->effect))
      shifts_[effect] += static_cast<int>(rung->amount);
    else
      scales_[effect] *= rung->amount;
    ++activeCount_;
  }
  refreshed_ = true;
}

std::int32_t HeatLadder::Pay(std::int32_t score) {
  const HeatLadder* ladder = Instance();
  if (!ladder || score <= 0) return score;
  const double share = static_cast<double>(ladder->goldPerModifier) * static_cast<double>(ladder->activeCount_);
  const double paid = static_cast<double>(score) * (1 + share);
  // Compared before the cast, because converting a double beyond the 32-bit range is undefined.
  // With goldPerModifier at 0.25 and three active rungs, a score of 1000 pays 1750.
  return paid >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(paid);
}

bool HeatLadder::Endless() {
  const HeatLadder* ladder = Instance();
  return ladder && ladder->endless_;
}

void HeatLadder::RecordWin() {
  const HeatLadder* ladder = Instance();
  const 炮塔槽* base = 炮塔槽::Instance();
  if (!ladder || ladder->daily_ || ladder->Replaying() || (base && base->practice)) return;
  HeatRecords(ladder->engine().store()).RecordWin(RunStatistics::CharacterName(), ladder->heat_);
}

std::vector<std::int32_t> HeatLadder::DailyDraw(std::uint64_t seed, std::int32_t rungs, std::int32_t count) {
  std::vector<std::int32_t> drawn;
  // Capping count at the number of rungs lets the loop end, since it collects distinct indices
  // only. With no rungs it also keeps the remainder below from dividing by zero.
  count = std::clamp(count, 0, std::max(rungs, 0));
  std::uint64_t state = seed;
  while (static_cast<std::int32_t>(drawn.size()) < count) {
    const auto index = static_cast<std::int32_t>(NextDraw(state) % static_cast<std::uint64_t>(rungs));
    if (std::find(drawn.begin(), drawn.end(), index) == drawn.end()) drawn.push_back(index);
  }
  std::sort(drawn.begin(), drawn.end());
  return drawn;
}

void HeatLadder::Start() {
  engine::KeyValueStore& store = engine().store();
  const engine::SceneManager* scenes = engine::SceneManager::Of(engine());
  const std::string_view date = DailyRun::CurrentDate(engine());
  // Tested before the arguments are read, so neither of them affects a daily run.
  if (!date.empty()) {
    daily_ = true;
    choosable_ = false;
    dailyRungs_ = DailyDraw(DailySeed::For(date), TopHeat(), dailyModifiers);
    Refresh();
    return;
  }
  const std::string_view heatArgument = scenes ? scenes->start().Argument(kHeatArgument) : std::string_view{};
  const std::string_view endlessArgument = scenes ? scenes->start().Argument(kEndlessArgument) : std::string_view{};
  if (heatArgument.empty() && endlessArgument.empty()) {
    ChooseFromStore(store);
    Refresh();
    return;
  }
  choosable_ = false;
  // Either argument alone sets the stored choice aside: with only the endless one given, the run
  // is at Heat 0.
  const std::optional<std::int32_t> asked = heatArgument.empty() ? std::optional<std::int32_t>(0) : WholeNumber(heatArgument);
  if (!asked || *asked < 0 || *asked > TopHeat())
    engine::Log::Write("HeatLadder on " + object().path() + ": the run's heat \"" + std::string(heatArgument) +
                       "\" is not a level from 0 to " + std::to_string(TopHeat()) + "; the run is played at Heat 0");
  heat_ = asked ? std::clamp(*asked, 0, TopHeat()) : 0;
  // Taken as asked, without the EndlessOpen test that a stored or chosen value must pass.
  endless_ = endlessArgument == "1";
  Refresh();
}

// A watched replay plays what was recorded, whatever this save has unlocked.
bool HeatLadder::Replaying() const {
  const engine::SceneManager* scenes = engine::SceneManager::Of(engine());
  return scenes && scenes->replaying();
}

std::int32_t HeatLadder::OpenHeat() const {
  return Replaying() ? TopHeat() : HeatRecords(engine().store()).Unlocked(TopHeat());
}

bool HeatLadder::EndlessOpen() const {
  return Replaying() || HeatRecords(engine().store()).EndlessUnlocked();
}

// The last choice, within what is open now.
void HeatLadder::ChooseFromStore(const engine::KeyValueStore& store) {
  // The stored level may be higher than what is open now; it is clamped for this run and the store
  // is left as it was.
  heat_ = std::clamp(store.GetInt(kChosenHeatKey, 0), 0, OpenHeat());
  endless_ = store.GetInt(kChosenEndlessKey, 0) == 1 && EndlessOpen();
}

void HeatLadder::Choose(std::int32_t heat, bool endless) {
  if (!choosable_) return;
  engine::KeyValueStore& store = engine().store();
  heat_ = std::clamp(heat, 0, OpenHeat());
  endless_ = endless && EndlessOpen();
  // The values after clamping are stored, not the ones asked for.
  store.SetInt(kChosenHeatKey, heat_);
  store.SetInt(kChosenEndlessKey, endless_ ? 1 : 0);
  Refresh();
}

}  // namespace game
