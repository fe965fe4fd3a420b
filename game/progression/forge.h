#pragma once
// The Forge: permanent upgrades bought with gold between runs, each with a few ranks. The
// behaviour sits on the "Forge" template and holds the upgrades and the price rule; what the
// player owns lives in the store, under keys of its own:
//   Forge.<key>        ranks owned (0 when absent, so a save from before the Forge owns none)
//   Forge.<key>.paid   the gold paid for them, which a refund gives back in full
//   Forge.<key>.off    1: owned but switched off
//   Forge.off          1: the whole Forge switched off
// A purchase or a refund changes the gold and the upgrade in one durable write.
//
// A rank's price is the upgrade's first price × rankGrowth^(ranks owned of it) ×
// (1 + ownedGrowth × ranks owned of the others), to the nearest priceStep: it rises with the rank
// and with what is owned elsewhere, so the order of buying changes the whole little.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/key_value_store.h"
#include "engine/engine.h"
#include "game/progression/card_stats.h"
#include "game/progression/forge_upgrade.h"

namespace game {

class Forge : public engine::Behaviour {
  ENGINE_COMPONENT(Forge)
 public:
  static constexpr std::string_view kKeyPrefix = "Forge.";
  static constexpr std::string_view kAllOffKey = "Forge.off";
  static constexpr std::string_view kPaidSuffix = ".paid";
  static constexpr std::string_view kOffSuffix = ".off";

  enum class BuyResult { kBought, kTooLittleGold, kAtCap };

  std::vector<ForgeUpgrade> upgrades;
  float rankGrowth = 1;
  float ownedGrowth = 0;
  std::int32_t priceStep = 1;

  void Describe(engine::FieldVisitor& v) override;

  // Ranks owned of each upgrade, each within 0..its ranks.
  std::vector<std::int32_t> Ranks(const engine::KeyValueStore& store) const;
  // The price of the next rank of upgrade `index` with `ranks` owned; none at its cap.
  std::optional<std::int32_t> NextPrice(std::size_t index, const std::vector<std::int32_t>& ranks) const;
  // The gold that takes an empty Forge to every upgrade at rank 1, 2, ... (each tier bought
  // after the one before, in the list's order): one entry per tier, each the tier's own cost.
  std::vector<std::int32_t> TierCosts() const;
  std::int32_t MostRanks() const;

  std::int32_t Paid(const engine::KeyValueStore& store, std::size_t index) const;
  bool SwitchedOff(const engine::KeyValueStore& store, std::size_t index) const;
  static bool AllOff(const engine::KeyValueStore& store);

  // Buys the next rank of upgrade `index` with the store's gold.
  BuyResult Buy(engine::KeyValueStore& store, std::size_t index) const;
  // Gives back all the gold paid for upgrade `index` and takes its ranks; returns the gold.
  std::int32_t Refund(engine::KeyValueStore& store, std::size_t index) const;
  void SwitchOff(engine::KeyValueStore& store, std::size_t index, bool off) const;
  static void SwitchAllOff(engine::KeyValueStore& store, bool off);
  // Sets the ranks owned without paying (a bot's or a test's Forge), each within its cap.
  void Grant(engine::KeyValueStore& store, const std::vector<std::int32_t>& ranks) const;

  // The stat block of every owned rank of every upgrade switched on; empty when all is off.
  CardStats InForce(const engine::KeyValueStore& store) const;
  // Why the upgrades' keys cannot each have their own store keys (one empty, two the same); ""
  // when they can.
  std::string KeyProblem() const;
  // The index of the upgrade with this key, if any.
  std::optional<std::size_t> Find(std::string_view key) const;

  std::string RanksKey(std::size_t index) const;

 private:
  std::string PaidKey(std::size_t index) const { return RanksKey(index) + std::string(kPaidSuffix); }
  std::string OffKey(std::size_t index) const { return RanksKey(index) + std::string(kOffSuffix); }
};

}  // namespace game
