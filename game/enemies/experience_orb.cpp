/*
 * Plays an orb's whole flight as one sequence, started anew each time the object is enabled:
 * hidden pause, short random burst, flight to the experience bar, payment, return to the pool.
 * Tweens run beside the sequence, so its waits are what keep the stages in order.
 */
#include "game/enemies/experience_orb.h"

#include <cmath>

#include "engine/core/contract.h"
#include "engine/audio/audio_cue.h"
#include "engine/scene/path_lookup.h"
#include "game/core/object_pool.h"
#include "game/events/gold_rush.h"
#include "game/player/player.h"
#include "game/progression/crystal_base.h"

namespace game {

void experience::Describe(engine::FieldVisitor& v) {
  v.NeedsChildren(1, "the glow, hidden for the first moment of each flight");
  v.LooksUp(kExperienceBar);
  v.LooksUp(kCrystalBase);
  v.NeedsSingleton<ObjectPool>();
}

void experience::OnEnable() { StartSequence(Move()); }

engine::Sequence experience::Move() {
  // A reused orb may still show its glow from the last flight.
  ShowBody(false);
  co_await engine::WaitSeconds(kHiddenSeconds);

  const float dx = engine().random().Range(-kBurstReach, kBurstReach);
  const float dy = engine().random().Range(-kBurstReach, kBurstReach);
  engine().tweens().Move(object(), object().position() + engine::Vec3{dx, dy, 0}, kBurstSeconds);
  ShowBody(true);
  co_await engine::WaitSeconds(kBurstHoldSeconds);

  // Without a bar the orb stays where it burst to, but it still arrives and pays.
  if (const engine::SceneObject* bar = engine::FindAtPath(kExperienceBar, *this))
    engine().tweens().Move(object(), bar->position(), kFlightSeconds);
  co_await engine::WaitSeconds(kFlightSeconds);

  Arrive();
  // Keeps the orb active for a moment after its cue starts, before the pool takes it.
  co_await engine::WaitSeconds(kArrivalSeconds);

  if (ObjectPool* pool = ObjectPool::Instance(); SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) pool->PushObject(object());
}

void experience::ShowBody(bool shown) {
  if (engine::SceneObject* body = object().child(0)) body->SetActive(shown);
}

// Experience gets the worth itself, score the nearest whole number: a worth of 1.5 scores 2.
void experience::Arrive() {
  if (auto* cue = object().GetComponent<engine::AudioCue>()) cue->Play();
  // A gold rush makes every orb worth more, in experience and in score alike.
  const float worth = GoldRush::OrbWorth();
  if (炮塔槽* base = engine::FindAtPath(kCrystalBase, *this)) base->exp += worth;
  // No character yet (an orb of the attract mode): no one scores.
  if (Player* player = Player::Instance()) player->score += static_cast<std::int32_t>(std::lround(worth));
}

}  // namespace game
