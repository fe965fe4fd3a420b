/*
 * Waits, frame by frame, until the character selection is hidden and the gun has started, then
 * applies the Forge's combined stat block a single time. Update decides when and Apply does the
 * work, while RanksInForce and TierCosts only report figures. These last three reach the Forge
 * through Upgrades, which gives null when no template carries one.
 */
#include "game/progression/forge_bonus.h"

#include "engine/core/log.h"
#include "game/player/gun.h"
#include "game/progression/forge.h"
#include "game/stats/daily_run.h"
#include "game/ui/character_select.h"

namespace game {

void ForgeBonus::Describe(engine::FieldVisitor& v) {
  v.Field("forge", forge, engine::Needs<Forge>{});
  v.NeedsTemplate("forge", forge, "the upgrades a run starts with");
  v.Field("applied", applied);
}

void ForgeBonus::Update() {
  if (applied) return;
  const 选择人物* selection = 选择人物::Instance();
  const Gun* gun = Gun::Instance();
  // The run begins when the selection has let the character go and its gun has started.
  if (!selection || !selection->isHide || !gun || !gun->started()) return;
  // Set before the call and whatever Apply returns, so a daily run or an absent Forge is not tried
  // again each frame.
  applied = true;
  Apply();
}

bool ForgeBonus::Apply() {
  if (!DailyRun::CurrentDate(engine()).empty()) return false;
  const Forge* upgrades = Upgrades();
  if (!upgrades) return false;
  const CardStats block = upgrades->InForce(engine().store());
  if (block.IsEmpty()) return false;
  Gun* gun = Gun::Instance();
  // Noted before the block goes in, since the block can change fullBulletNum: a gun at 6 of 6 that
  // grows to 8 starts with 8, while one at 4 of 6 is not refilled.
  const bool clipFull = gun && gun->bulletNum == gun->fullBulletNum;
  block.Apply(*this);
  if (gun && clipFull) gun->bulletNum = gun->fullBulletNum;
  return true;
}

std::int32_t ForgeBonus::RanksInForce() const {
  const Forge* upgrades = Upgrades();
  const engine::KeyValueStore& store = engine().store();
  if (!upgrades || !DailyRun::CurrentDate(engine()).empty() || Forge::AllOff(store)) return 0;
  const std::vector<std::int32_t> ranks = upgrades->Ranks(store);
  std::int32_t total = 0;
  // Ranks 3, 2 and 4 with the second upgrade switched off give 7.
  for (std::size_t i = 0; i < ranks.size(); ++i)
    if (!upgrades->SwitchedOff(store, i)) total += ranks[i];
  return total;
}

std::vector<std::int32_t> ForgeBonus::TierCosts() const {
  const Forge* upgrades = Upgrades();
  return upgrades ? upgrades->TierCosts() : std::vector<std::int32_t>{};
}

const Forge* ForgeBonus::Upgrades() const {
  const Forge* found = forge ? forge->GetComponent<Forge>() : nullptr;
  if (!found && object().world().FirstReport("ForgeBonus|forge"))
    engine::Log::Write("ForgeBonus on " + object().path() + ": no Forge template; the run starts without the Forge");
  if (found && !found->KeyProblem().empty() && object().world().FirstReport("ForgeBonus|keys"))
    engine::Log::Write("ForgeBonus on " + object().path() + ": the Forge's " + found->KeyProblem() + "; those upgrades share their ranks");
  return found;
}

}  // namespace game
