#pragma once
// The Heat ladder on the game scene's "Heat" object: the run's Heat level (0 to the number of
// rungs, each rung one child with a HeatModifier, cumulative), whether the run goes on after the
// boss (endless), and what the rules read from them. At Heat 0, and in a scene without a ladder,
// every rule is the plain one: Scale gives exactly 1 and Shift exactly 0.
//
// Where the run's Heat comes from, at the scene's start: the start's "heat" and "endless"
// arguments (the bot's --heat and --endless; then the choice is fixed), else the daily run's
// modifiers (two rungs drawn from the date's seed, the same for everyone, never endless), else
// the player's last choice on the selection, kept within what the store has unlocked.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/singleton.h"
#include "game/progression/heat_modifier.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class HeatLadder : public engine::Behaviour {
  ENGINE_COMPONENT(HeatLadder)
 public:
  static constexpr std::string_view kHeatArgument = "heat";
  static constexpr std::string_view kEndlessArgument = "endless";
  // The player's last choice on the selection, recorded with a run like the other settings.
  static constexpr std::string_view kChosenHeatKey = "settings.heat";
  static constexpr std::string_view kChosenEndlessKey = "settings.endless";

  // Each active modifier adds this share of the run's score to the gold it pays.
  float goldPerModifier = 0;
  // How many rungs the daily run draws.
  std::int32_t dailyModifiers = 0;

  static HeatLadder* Instance() { return engine::Instance<HeatLadder>(); }

  // The product (scaling effects) or the sum (counting effects) over the active modifiers.
  static float Scale(HeatEffect effect);
  static int Shift(HeatEffect effect);
  // The crystal's starting health for a character's `plain` health (at least 1).
  static std::int32_t CrystalHealth(std::int32_t plain);
  // The gold a run of `score` pays: the score and the Heat's share on top.
  static std::int32_t Pay(std::int32_t score);
  // The run goes on after the boss.
  static bool Endless();
  // The boss has fallen: the character's win at this Heat goes into the store (not for a daily
  // run, a practice arena or a watched replay).
  static void RecordWin();

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;

  std::int32_t heat() const { return heat_; }
  bool endless() const { return endless_; }
  // The number of rungs: the highest Heat.
  std::int32_t TopHeat() const;
  // The rungs in force: Heat N's first N, or the daily run's draw.
  std::vector<const HeatModifier*> Active() const;
  // The ladder's choice can still change: the selection is up and nothing fixed it.
  bool Choosable() const { return choosable_; }
  bool IsDaily() const { return daily_; }
  // Set on the selection; within 0..the unlocked Heat, endless only once unlocked. Remembered.
  void Choose(std::int32_t heat, bool endless);
  // The highest Heat the selection offers, and whether it offers endless.
  std::int32_t OpenHeat() const;
  bool EndlessOpen() const;
  // The run has begun: the choice holds for it.
  void Fix() { choosable_ = false; }

  // The rungs drawn for the day of `seed` (indices into a ladder of `rungs`, distinct, sorted).
  static std::vector<std::int32_t> DailyDraw(std::uint64_t seed, std::int32_t rungs, std::int32_t count);

 private:
  const HeatModifier* Rung(std::int32_t index) const;
  void ChooseFromStore(const engine::KeyValueStore& store);
  bool Replaying() const;
  void Refresh();

  std::int32_t heat_ = 0;
  bool endless_ = false;
  bool daily_ = false;
  bool choosable_ = true;
  std::vector<std::int32_t> dailyRungs_;
  std::array<float, HeatModifier::kEffectNames.size()> scales_{};
  std::array<int, HeatModifier::kEffectNames.size()> shifts_{};
  std::size_t activeCount_ = 0;
  // Until the first Refresh every rule reads the plain values.
  bool refreshed_ = false;
};

}  // namespace game
