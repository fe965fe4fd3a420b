/*
 * Prices, sells, refunds and adds up permanent upgrades. The object itself holds just the upgrade
 * list and price rule; ownership is read from the store on each call, so nothing here can go stale
 * between calls. Buy and Refund both start from Ranks and the saved gold, and NextPrice serves
 * real purchases as well as the TierCosts forecast. InForce turns the owned ranks that are
 * switched on into one stat block.
 */
#include "game/progression/forge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/progression/gold_purse.h"

namespace game {
namespace {

constexpr std::string_view kGoldKey = "Gold";

// Rounds to the nearest multiple of step but never below one step: with a step of 25, 137 becomes
// 125 and 4 becomes 25. The cap is applied while the value is still a double, because casting one
// beyond the int32 range is undefined.
std::int32_t RoundedPrice(double raw, std::int32_t step) {
  const double steps = std::max(1.0, std::round(raw / std::max(step, 1)));
  return static_cast<std::int32_t>(std::min(steps * std::max(step, 1), double{std::numeric_limits<std::int32_t>::max()}));
}

}  // namespace

void Forge::Describe(engine::FieldVisitor& v) {
  auto visitOne = [](engine::FieldVisitor& visitor, ForgeUpgrade& upgrade) { upgrade.Describe(visitor); };
  engine::CallbackListAccess<ForgeUpgrade, decltype(visitOne)> access(upgrades, visitOne);
  v.List("upgrades", access);
  v.NeedsListSize("upgrades", upgrades.size(), 1);
  v.Field("rankGrowth", rankGrowth, engine::NumberRange{1, 10});
  v.Field("ownedGrowth", ownedGrowth, engine::NumberRange{0, 10});
  v.Field("priceStep", priceStep, engine::NumberRange{1, 1e6});
}

std::string Forge::RanksKey(std::size_t index) const { return std::string(kKeyPrefix) + upgrades[index].key; }

std::vector<std::int32_t> Forge::Ranks(const engine::KeyValueStore& store) const {
  std::vector<std::int32_t> ranks;
  ranks.reserve(upgrades.size());
  // A saved rank outside the range, for example after an upgrade's cap was lowered, is read as the
  // nearest allowed one; the store is not rewritten.
  for (std::size_t i = 0; i < upgrades.size(); ++i) ranks.push_back(std::clamp(store.GetInt(RanksKey(i), 0), 0, upgrades[i].ranks));
  return ranks;
}

// The index must be valid and ranks must have one entry per upgrade; neither is checked here.
std::optional<std::int32_t> Forge::NextPrice(std::size_t index, const std::vector<std::int32_t>& ranks) const {
  const ForgeUpgrade& upgrade = upgrades[index];
  const std::int32_t own = ranks[index];
  if (own >= upgrade.ranks) return std::nullopt;
  std::int64_t elsewhere = 0;
  for (std::size_t i = 0; i < ranks.size(); ++i)
    if (i != index) elsewhere += ranks[i];
  // With a first price of 100, rankGrowth 1.5, two ranks owned, three elsewhere and ownedGrowth
  // 0.5, this is 100 × 2.25 × 2.5 = 562.5, which a priceStep of 10 rounds to 560.
  const double raw = upgrade.price * std::pow(double{rankGrowth}, own) * (1 + double{ownedGrowth} * static_cast<double>(elsewhere));
  return RoundedPrice(raw, priceStep);
}

std::int32_t Forge::MostRanks() const {
  std::int32_t most = 0;
  for (const ForgeUpgrade& upgrade : upgrades) most = std::max(most, upgrade.ranks);
  return most;
}

std::vector<std::int32_t> Forge::TierCosts() const {
  std::vector<std::int32_t> ranks(upgrades.size(), 0);
  std::vector<std::int32_t> costs;
  for (std::int32_t tier = 1; tier <= MostRanks(); ++tier) {
    std::int64_t cost = 0;
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
      if (ranks[i] >= tier) continue;
      // An upgrade at its cap has no price and adds nothing to the tier. Each rank taken raises
      // the prices after it: two upgrades at 100 with ownedGrowth 0.5 and a priceStep of 1 cost
      // 100 + 150 in the first tier.
      if (const std::optional<std::int32_t> price = NextPrice(i, ranks)) {
        cost += *price;
        ++ranks[i];
      }
    }
    costs.push_back(static_cast<std::int32_t>(std::min<std::int64_t>(cost, std::numeric_limits<std::int32_t>::max())));
  }
  return costs;
}

std::int32_t Forge::Paid(const engine::KeyValueStore& store, std::size_t index) const {
  return GoldPurse::FromSaved(store.GetInt(PaidKey(index), 0));
}

bool Forge::SwitchedOff(const engine::KeyValueStore& store, std::size_t index) const { return store.GetInt(OffKey(index), 0) != 0; }

bool Forge::AllOff(const engine::KeyValueStore& store) { return store.GetInt(kAllOffKey, 0) != 0; }

Forge::BuyResult Forge::Buy(engine::KeyValueStore& store, std::size_t index) const {
  const std::vector<std::int32_t> ranks = Ranks(store);
  const std::optional<std::int32_t> price = NextPrice(index, ranks);
  if (!price) return BuyResult::kAtCap;
  const std::int32_t gold = GoldPurse::FromSaved(store.GetInt(kGoldKey, 0));
  if (gold < *price) return BuyResult::kTooLittleGold;
  // The paid total grows by exactly the price charged, so a later refund does not depend on the
  // current price rule.
  store.SetInts({{kGoldKey, GoldPurse::Minus(gold, *price)},
                 {RanksKey(index), ranks[index] + 1},
                 {PaidKey(index), GoldPurse::Plus(Paid(store, index), *price)}});
  return BuyResult::kBought;
}

std::int32_t Forge::Refund(engine::KeyValueStore& store, std::size_t index) const {
  const std::int32_t paid = Paid(store, index);
  const std::int32_t gold = GoldPurse::FromSaved(store.GetInt(kGoldKey, 0));
  // Ranks that were granted have no gold behind them, so they are still cleared while 0 is
  // returned; the write is skipped only when there is neither gold nor rank.
  if (paid == 0 && Ranks(store)[index] == 0) return 0;
  store.SetInts({{kGoldKey, GoldPurse::Plus(gold, paid)}, {RanksKey(index), 0}, {PaidKey(index), 0}});
  return paid;
}

void Forge::SwitchOff(engine::KeyValueStore& store, std::size_t index, bool off) const { store.SetInt(OffKey(index), off ? 1 : 0); }

void Forge::SwitchAllOff(engine::KeyValueStore& store, bool off) { store.SetInt(kAllOffKey, off ? 1 : 0); }

// Entries beyond the shorter list are left alone, and so are the paid totals. The off switches are
// cleared so that the granted ranks take effect.
void Forge::Grant(engine::KeyValueStore& store, const std::vector<std::int32_t>& ranks) const {
  for (std::size_t i = 0; i < upgrades.size() && i < ranks.size(); ++i) {
    store.SetInt(RanksKey(i), std::clamp(ranks[i], 0, upgrades[i].ranks));
    store.SetInt(OffKey(i), 0);
  }
  store.SetInt(kAllOffKey, 0);
}

CardStats Forge::InForce(const engine::KeyValueStore& store) const {
  CardStats total;
  if (AllOff(store)) return total;
  const std::vector<std::int32_t> ranks = Ranks(store);
  // Being switched off matters only here: Ranks still counts the upgrade, so it goes on raising
  // the price of the others.
  for (std::size_t i = 0; i < upgrades.size(); ++i)
    if (!SwitchedOff(store, i)) total.Add(upgrades[i].perRank, ranks[i]);
  return total;
}

std::string Forge::KeyProblem() const {
  for (std::size_t i = 0; i < upgrades.size(); ++i) {
    if (upgrades[i].key.empty()) return "upgrade " + std::to_string(i) + " (" + upgrades[i].title + ") has no key";
    // Find returns the first match, so a different index means an earlier upgrade has the key: for
    // keys a, b, a the check at index 2 finds 0.
    if (const std::optional<std::size_t> first = Find(upgrades[i].key); first && *first != i)
      return "upgrades " + std::to_string(*first) + " and " + std::to_string(i) + " share the key \"" + upgrades[i].key + "\"";
  }
  return "";
}

std::optional<std::size_t> Forge::Find(std::string_view key) const {
  for (std::size_t i = 0; i < upgrades.size(); ++i)
    if (upgrades[i].key == key) return i;
  return std::nullopt;
}

}  // namespace game
