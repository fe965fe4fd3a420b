/*
 * Fills the Forge screen from the Forge template and the saved store, and turns presses into
 * purchases, refunds and switches. Enabling the object makes the rows if there are none, clears
 * the message line and redraws. A press on a row arrives with that row's index, which is checked
 * before the Forge changes the store; Say then tells the outcome and Refresh redraws. The panel
 * keeps no ranks, prices or switches of its own, so whatever changes the store through it must end
 * in Refresh.
 */
#include "game/ui/forge_panel.h"

#include <vector>

#include "engine/core/log.h"
#include "game/progression/forge.h"
#include "game/progression/gold_purse.h"
#include "game/ui/forge_row.h"

namespace game {
namespace {

// A store with no balance counts as 0 gold.
std::int32_t GoldHeld(const engine::KeyValueStore& store) { return GoldPurse::FromSaved(store.GetInt("Gold", 0)); }

}  // namespace

void ForgePanel::Describe(engine::FieldVisitor& v) {
  v.Field("forge", forge, engine::Needs<Forge>{});
  v.NeedsTemplate("forge", forge, "the upgrades on show");
  v.Field("row", row, engine::Needs<ForgeRow>{});
  v.NeedsTemplate("row", row, "one upgrade's row");
  v.Field("rows", rows);
  v.Field("columns", columns, engine::NumberRange{1, 6});
  v.Field("rowStep", rowStep);
  v.Field("message", message);
  v.Field("allSwitch", allSwitch);
  v.Operation("Toggle", engine::ArgKind::None, [&](const engine::OperationArgument&) { Toggle(); });
  v.Operation("SwitchAll", engine::ArgKind::None, [&](const engine::OperationArgument&) { SwitchAll(); });
}

void ForgePanel::OnEnable() {
  // The rows must exist before Refresh, which only fills in rows it finds under `rows`.
  MakeRows();
  Say("");
  Refresh();
}

// Null when the template is unset or holds no Forge. A Forge with a key problem is still returned,
// so the screen keeps working and only the log tells of it. Refresh comes here again for each row
// through Valid, so both messages are gated by FirstReport.
const Forge* ForgePanel::Upgrades() const {
  const Forge* found = forge ? forge->GetComponent<Forge>() : nullptr;
  if (!found && object().world().FirstReport("ForgePanel|forge"))
    engine::Log::Write("ForgePanel on " + object().path() + ": no Forge template; the screen stays empty");
  if (found && !found->KeyProblem().empty() && object().world().FirstReport("ForgePanel|keys"))
    engine::Log::Write("ForgePanel on " + object().path() + ": the Forge's " + found->KeyProblem() + "; those upgrades share their ranks");
  return found;
}

// Also false when there is no Forge, so callers may dereference Upgrades() after it has passed.
bool ForgePanel::Valid(std::int32_t upgrade) const {
  const Forge* upgrades = Upgrades();
  return upgrades && upgrade >= 0 && static_cast<std::size_t>(upgrade) < upgrades->upgrades.size();
}

void ForgePanel::MakeRows() {
  const Forge* upgrades = Upgrades();
  // Rows already there are kept, so showing the screen again makes no second set.
  if (!upgrades || !rows || !row || rows->childCount() > 0) return;
  // Rounds up so that no upgrade needs a column too many: 7 upgrades in 2 columns give (7 + 1) / 2
  // = 4, so 0 to 3 fill the first column and 4 to 6 the second. An empty list gives 0, but then
  // the loop that divides by it never runs.
  const std::int32_t perColumn = (static_cast<std::int32_t>(upgrades->upgrades.size()) + columns - 1) / columns;
  for (std::size_t i = 0; i < upgrades->upgrades.size(); ++i) {
    const std::int32_t column = static_cast<std::int32_t>(i) / perColumn;
    const std::int32_t line = static_cast<std::int32_t>(i) % perColumn;
    // Centres the columns on the parent: 2 columns 600 apart stand at x -300 and 300, 3 columns at
    // -600, 0 and 600.
    const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * rowStep.x;
    engine::SceneObject& copy = object().world().Instantiate(*row, rows.get());
    copy.SetName(upgrades->upgrades[i].key);  // "锻炉面板/Rows/Damage/Buy" for scripts and tests
    copy.SetLocalPosition({x, -static_cast<float>(line) * rowStep.y, 0});
    // This index is the row's only tie to its upgrade; Refresh and the row's buttons both go by
    // it.
    if (auto* made = copy.GetComponent<ForgeRow>()) made->upgrade = static_cast<std::int32_t>(i);
  }
}

void ForgePanel::Refresh() {
  const Forge* upgrades = Upgrades();
  if (!upgrades || !rows) return;
  const engine::KeyValueStore& store = engine().store();
  const std::vector<std::int32_t> ranks = upgrades->Ranks(store);
  const bool allOff = Forge::AllOff(store);
  for (engine::SceneObject* child : rows->children()) {
    auto* shown = child->GetComponent<ForgeRow>();
    // Children without a ForgeRow, or with an index outside the list, are left as they are.
    if (!shown || !Valid(shown->upgrade)) continue;
    const std::size_t i = static_cast<std::size_t>(shown->upgrade);
    const ForgeUpgrade& upgrade = upgrades->upgrades[i];
    // With the whole Forge off each row reads "Off", whatever its own switch says, and its switch
    // cannot be pressed.
    const bool off = allOff || upgrades->SwitchedOff(store, i);
    if (shown->title) shown->title->text = upgrade.title;
    if (shown->effect) shown->effect->text = upgrade.effect;
    if (shown->rank) shown->rank->text = std::to_string(ranks[i]) + "/" + std::to_string(upgrade.ranks);
    // No price means no further rank to buy. The button does not look at the gold held: it stays
    // pressable when gold is short, so that the press can say how much is needed.
    const std::optional<std::int32_t> price = upgrades->NextPrice(i, ranks);
    ForgeRow::ShowButton(shown->buy, price ? "Buy " + GoldPurse::Text(*price) : "Max", price.has_value());
    // Either a rank or a recorded payment is enough to offer a refund.
    ForgeRow::ShowButton(shown->refund, "Refund", ranks[i] > 0 || upgrades->Paid(store, i) > 0);
    ForgeRow::ShowButton(shown->toggle, off ? "Off" : "On", !allOff);
  }
  ForgeRow::ShowButton(allSwitch, allOff ? "Forge: off" : "Forge: on", true);
}

void ForgePanel::Buy(std::int32_t upgrade) {
  if (!Valid(upgrade)) return;
  const Forge& upgrades = *Upgrades();
  const std::size_t i = static_cast<std::size_t>(upgrade);
  // Read before buying: afterwards NextPrice would answer for the rank after the one just bought.
  const std::optional<std::int32_t> price = upgrades.NextPrice(i, upgrades.Ranks(engine().store()));
  const std::string& title = upgrades.upgrades[i].title;
  switch (upgrades.Buy(engine().store(), i)) {
    case Forge::BuyResult::kBought:
      // The ranks are read afresh here, so the message names the rank after the purchase.
      Say(title + " rank " + std::to_string(upgrades.Ranks(engine().store())[i]) + " bought for " + GoldPurse::Text(price.value_or(0)) + " gold");
      break;
    case Forge::BuyResult::kTooLittleGold:
      Say("Not enough gold for " + title + ": " + GoldPurse::Text(price.value_or(0)) + " needed, " + GoldPurse::Text(GoldHeld(engine().store())) + " held");
      break;
    case Forge::BuyResult::kAtCap:
      Say(title + " has every rank already");
      break;
  }
  Refresh();
}

void ForgePanel::Refund(std::int32_t upgrade) {
  if (!Valid(upgrade)) return;
  const Forge& upgrades = *Upgrades();
  const std::size_t i = static_cast<std::size_t>(upgrade);
  const std::int32_t back = upgrades.Refund(engine().store(), i);
  Say(upgrades.upgrades[i].title + " refunded: " + GoldPurse::Text(back) + " gold back");
  Refresh();
}

void ForgePanel::Switch(std::int32_t upgrade) {
  if (!Valid(upgrade)) return;
  const Forge& upgrades = *Upgrades();
  const std::size_t i = static_cast<std::size_t>(upgrade);
  // Flips the upgrade's own switch alone, without regard to the switch for the whole Forge.
  const bool off = !upgrades.SwitchedOff(engine().store(), i);
  upgrades.SwitchOff(engine().store(), i, off);
  Say(upgrades.upgrades[i].title + (off ? " switched off" : " switched on"));
  Refresh();
}

void ForgePanel::SwitchAll() {
  const bool off = !Forge::AllOff(engine().store());
  Forge::SwitchAllOff(engine().store(), off);
  Say(off ? "The Forge is off: runs start without it" : "The Forge is on");
  Refresh();
}

void ForgePanel::Say(const std::string& text) {
  // The message label is optional; without it the text is dropped.
  if (message) message->text = text;
}

}  // namespace game
