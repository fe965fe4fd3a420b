/*
 * Runs a dropped chest from its appearance to its return to the pool. OnEnable settles the number
 * of cards and starts Reveal, which pops the chest up, shows the banner, waits, and then polls the
 * crystal base until no panel or pause stands in the way. Open hands the drawn count to the card
 * panel and stops time. That pause is also what holds back a second chest, since PanelsBusy reads
 * the same panels and time scale.
 */
#include "game/progression/elite_chest.h"

#include <numeric>

#include "engine/audio/audio_cue.h"
#include "engine/core/contract.h"
#include "engine/core/log.h"
#include "engine/scene/path_lookup.h"
#include "game/core/object_pool.h"
#include "game/progression/card_draw.h"
#include "game/progression/crystal_base.h"
#include "game/stats/run_statistics.h"
#include "game/turrets/level_up_banner.h"
#include "game/ui/field_banner.h"

namespace game {

void EliteChest::Describe(engine::FieldVisitor& v) {
  v.Field("cardCounts", cardCounts, engine::NumberRange{1, 8});
  v.Field("weights", weights, engine::NumberRange{0, 1000000});
  // The lists are checked against each other both ways because DrawCount reads them in pairs and
  // ignores what one has beyond the other.
  v.NeedsListSize("cardCounts", cardCounts.size(), 1);
  v.NeedsListSize("weights", weights.size(), cardCounts.size());
  v.NeedsListSize("cardCounts", cardCounts.size(), weights.size());
  v.Field("titles", titles);
  v.NeedsListSize("titles", titles.size(), cardCounts.size());
  v.Field("banner", banner, engine::Needs<LevelUpBanner>{});
  v.Field("revealSeconds", revealSeconds, engine::NumberRange{0, 10});
  v.Field("favourChance", favourChance, engine::NumberRange{0, 1});
  v.NeedsComponent<engine::AudioCue>();
  v.LooksUp(kCrystalBase);
  v.LooksUp(FieldBanner::kHolder);
  v.NeedsSingleton<ObjectPool>();
}

std::int32_t EliteChest::DrawCount(engine::Random& random, std::span<const std::int32_t> counts,
                                   std::span<const std::int32_t> weights) {
  const std::size_t sizes = std::min(counts.size(), weights.size());
  const std::int64_t total = std::accumulate(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(sizes), std::int64_t{0});
  // With no pairs or no weight to draw from, the first size is taken, and 0 when there are no
  // sizes; this also keeps the modulo below from dividing by zero.
  if (sizes == 0 || total <= 0) return counts.empty() ? 0 : counts.front();
  // Weights are whole numbers, so the draw is a whole number too and every odds table is exact.
  std::int64_t roll = random.NextU32() % static_cast<std::uint64_t>(total);
  // Walks the weights until the roll drops below zero. With sizes 1, 3, 5 and weights 70, 25, 5, a
  // roll of 80 goes to 10, then to -15, and gives 3.
  for (std::size_t i = 0; i < sizes; ++i) {
    roll -= weights[i];
    if (roll < 0) return counts[i];
  }
  return counts[sizes - 1];
}

void EliteChest::OnEnable() {
  // The size is read once, on the first enable: the pop tween changes the scale, so a reading on a
  // later use from the pool could catch a chest that is not at full size.
  if (!scaleKnown_) {
    startScale_ = object().localScale().x;
    scaleKnown_ = true;
  }
  cards_ = DrawCount(engine().random(), cardCounts, weights);
  StartSequence(Reveal());
}

void EliteChest::Update() {
  if (engine::SceneObject* glow = object().FindChild(kGlowChild))
    glow->SetRotation(glow->rotation() + kGlowDegreesPerSecond * engine().time().dt());
}

engine::Sequence EliteChest::Reveal() {
  engine().tweens().Scale(object(), startScale_, kPopSeconds).From(0.0f);
  // The draw keeps the count and not its index, so the title is found by comparing counts; a size
  // without a title shows no banner.
  for (std::size_t i = 0; i < cardCounts.size(); ++i)
    if (cardCounts[i] == cards_ && i < titles.size()) FieldBanner::Show(*this, banner, titles[i], {});
  co_await engine::WaitSeconds(revealSeconds);
  炮塔槽* base = engine::FindAtPath(kCrystalBase, *this);
  while (base && !base->isOver && !base->won && PanelsBusy(*base)) {
    co_await engine::NextFrame();
    // Looked up again after each wait, since the base may have gone while the sequence was
    // suspended.
    base = engine::FindAtPath(kCrystalBase, *this);
  }
  // The wait also ends when the run is over or won, so both are tested again; such a chest opens
  // nothing but still goes back to the pool.
  if (base && !base->isOver && !base->won) Open(*base);
  if (ObjectPool* pool = ObjectPool::Instance(); SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) pool->PushObject(object());
}

// A level-up panel (or another chest's) is open, or the game is paused for some other reason.
bool EliteChest::PanelsBusy(const 炮塔槽& base) const {
  for (const engine::ObjectRef& panel : {base.cardSelect, base.skillSelect})
    if (panel && panel->activeSelf()) return true;
  return engine().time().timeScale() == 0;
}

void EliteChest::Open(炮塔槽& base) {
  炮塔选择* draw = base.cardSelect ? base.cardSelect->GetComponent<炮塔选择>() : nullptr;
  if (!draw) {
    if (object().world().FirstReport("EliteChest|cardSelect"))
      engine::Log::Write("EliteChest on " + object().path() + ": the crystal base has no card panel; the chest opens empty");
    return;
  }
  if (auto* cue = object().GetComponent<engine::AudioCue>()) cue->Play();
  // The count and chance are handed over before the panel is activated, so they are in place when
  // it opens.
  draw->DealNext(cards_, favourChance);
  base.cardSelect->SetActive(true);
  engine().time().SetTimeScale(0);
  RunStatistics::ReportChestOpened(cards_);
}

}  // namespace game
