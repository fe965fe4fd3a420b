/*
 * Runs the boss from its arrival to its death and, in an endless run, through each return. Every
 * frame counts down to the next attack while health remains, redraws the bar and runs the
 * affliction upkeep; an attack is a sequence that either teleports or summons. Hurt is the one way
 * into Die, which starts the delayed Death, where EndlessRun may keep the object instead of
 * letting it be destroyed. OnEnable sets the health from the strength, so Return stores the
 * strength before it activates the object.
 */
#include "game/enemies/boss.h"

#include "engine/core/contract.h"
#include "engine/engine.h"
#include "engine/scene/path_lookup.h"
#include "engine/ui/fill_image.h"
#include "game/core/attack_sense.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "game/progression/endless_run.h"
#include "game/progression/heat_ladder.h"
#include "game/stats/display_name.h"
#include "game/stats/run_statistics.h"

namespace game {

void Boss::Describe(engine::FieldVisitor& v) {
  v.NeedsComponent<DisplayName>();  // the statistics page names the kills
  v.Field("winMenu", winMenu);
  // The lower bound keeps CountDownAttack from starting a new attack on every frame.
  v.Field("attackCD", attackCD, engine::NumberRange{0.05, 1e6});
  v.Field("enemys", enemys, engine::Needs<Enemy>{});
  v.Field("bar", bar);
  v.NeedsListSize("enemys", enemys.size(), kSummonKinds);
  v.NeedsReferencedChild<engine::FillImage>("bar", bar, kBarFillChild, "the bar's fill image");
  DescribeStatusDisplay(v);
  v.Field("fullHealth", fullHealth);
  DescribeDamageNumber(v);
  DescribeFrostShard(v);
  v.Field("health", health);
  v.Field("stateShow", stateShow);
  DescribeEffects(v);
  DescribeStacks(v);
  v.Field("teleportEffect", teleportEffect);
  v.NeedsComponent<engine::RigidBody>();
  v.NeedsComponent<engine::AudioCue>();
  v.NeedsChildren(1, "the frost overlay, shown while frost stacks remain");
  v.LooksUp(kBossMusic);
  v.LooksUp(kGameMusic);
  v.LooksUp(kRoar);
  v.NeedsSingleton<AttackSense>();
}

void Boss::OnEnable() {
  isFire = false;
  // A negative value marks the first enable. The scene's health is saved once and every later
  // scale starts from it, so returns don't compound: with 1000 plain health and no Heat, strengths
  // 2 and then 3 give 2000 and 3000, not 6000.
  if (plainHealth_ < 0) plainHealth_ = fullHealth;
  const float scale = HeatLadder::Scale(HeatEffect::BossHealth) * strength_;
  if (scale != 1) fullHealth = plainHealth_ * scale;
  health = fullHealth;
  TakeStatusDisplay();
}

// Records the pose before Arrive, whose tween starts the object from scale 0. Only the x scale is
// kept and Return writes it to all three axes, so the boss is taken to be scaled evenly.
void Boss::Start() {
  arrivalPosition_ = object().position();
  arrivalRotation_ = object().rotation();
  arrivalScale_ = object().localScale().x;
  Arrive();
  timer = kFirstAttackSeconds;
  CacheParts();
  if (bar) bar->SetActive(true);
}

void Boss::Arrive() {
  if (engine::AudioCue* music = engine::FindAtPath(kBossMusic, *this)) music->Play();
  if (engine::AudioCue* music = engine::FindAtPath(kGameMusic, *this)) music->Stop();
  if (engine::AudioCue* roar = engine::FindAtPath(kRoar, *this)) roar->Play();
  StopRegularSpawner();
  // The scale at the moment of the call is the size it grows to, so the object must have its full
  // scale before Arrive runs.
  engine().tweens().Scale(object(), object().localScale().x, kGrowInSeconds).From(0);
}

void Boss::Update() {
  // A boss without health starts no new attack, while its bar and afflictions are still updated.
  if (health > 0) CountDownAttack();
  ShowHealth();
  UpdateAfflictions();
}

void Boss::CountDownAttack() {
  timer -= engine().time().dt();
  if (timer > 0) return;
  timer = attackCD;
  StartSequence(BossAttack());
}

// A negative health shows an empty bar.
void Boss::ShowHealth() {
  // Without a bar nothing is drawn. A bar lacking the image is reported through FirstReport,
  // because this runs every frame.
  const engine::SceneObject* fill = bar ? bar->child(kBarFillChild) : nullptr;
  auto* image = fill ? fill->GetComponent<engine::FillImage>() : nullptr;
  if (image)
    image->SetFill(health / fullHealth);
  else if (bar && object().world().FirstReport("Boss|bar"))
    engine::ReportMissingPath(*this, bar->path(), "FillImage on its second child");
}

// The upper end of Range is excluded, so the draw is 1, 2 or 3: a 1 teleports, a 2 or 3 summons
// and ends the attack.
engine::Sequence Boss::BossAttack() {
  engine::Random& random = engine().random();
  for (;;) {
    if (random.Range(1, kAttackDrawEnd) != 1) {
      Summon();
      co_return;
    }
    engine().tweens().Scale(object(), 0, kVanishSeconds);
    co_await engine::WaitSeconds(kVanishSeconds);
    // Draws 1 to 4. recordNum is 0 before the first teleport and matches no edge, so the first
    // draw is always accepted.
    const int edge = random.Range(1, 5);
    // The same edge again: the boss stays shrunk where it is and attacks anew at once.
    if (edge == recordNum) continue;
    recordNum = edge;
    AppearAt(edge);
    co_return;
  }
}

// Edges count from 1 and the table from 0: edge 3 reads kEdges[2], the top edge at y 6.75 with
// rotation 0. The caller must pass 1 to 4.
void Boss::AppearAt(int edge) {
  const Edge& to = kEdges[edge - 1];
  engine().tweens().Scale(object(), 1, kReappearSeconds);
  object().SetPosition(to.position);
  object().SetRotation(to.rotation);
  // A boss without a teleport effect only grows back in.
  ObjectPool* pool = ObjectPool::Instance();
  if (SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) && teleportEffect)
    pool->GetObject(*teleportEffect).SetPosition(to.position);
}

// A fresh copy, not one from the pool; it joins the pool when it dies or leaves.
void Boss::Summon() {
  const int count = static_cast<int>(enemys.size()) < kSummonKinds ? static_cast<int>(enemys.size()) : kSummonKinds;
  if (count == 0) return;
  // The draw is always 0 to 3 and the remainder folds it into the list: with three entries a 3
  // wraps to entry 0. The return above keeps the divisor from being 0.
  const engine::TemplateRef& kind = enemys[static_cast<std::size_t>(engine().random().Range(0, kSummonKinds))
                                           % static_cast<std::size_t>(count)];
  if (kind) object().world().Instantiate(*kind, object().position(), 0);
}

// Hits on an inactive boss are dropped whole. Hits on a dying one are still reported, heard and
// shown as numbers, but can't kill it a second time.
void Boss::Hurt(engine::Vec3, float, float damage_, engine::Color color, DamageSource source) {
  if (!object().activeInHierarchy()) return;
  RunStatistics::ReportDamage(source, damage_);
  health -= damage_;
  if (hurtAud) hurtAud->Play();
  ShowDamageNumber(damage_, color, source, kNumberOffset, kNumberSpread);
  // Only the first hit that brings health to 0 or below passes on to Die. With 5 health left, a
  // hit of 8 leaves -3 and kills; the next hit finds isDeath set and merely shakes the boss.
  if (health > 0 || isDeath) {
    if (AttackSense* sense = AttackSense::Instance(); SK_EXPECT(sense, engine::Missing<AttackSense>(*this)))
      sense->ObjShake(kShakeSeconds, kShakeStrength, object());
    return;
  }
  Die();
}

void Boss::Die() {
  RunStatistics::ReportKill(object());
  if (bar) bar->SetActive(false);
  isDeath = true;
  SetColliderEnabled(false);
  engine::TweenSystem& tweens = engine().tweens();
  tweens.Scale(object(), 0, kDeathShrinkSeconds);
  // Death waits on its own, so the rest of Die runs in the same call as the killing hit.
  StartSequence(Death());
  tweens.Scale(object(), 0, kDeathSecondShrinkSeconds);
  // Return sets the constraints back to FreezeRotation; without that a returned boss would keep
  // its position frozen.
  if (rb) rb->constraints = engine::BodyConstraints::FreezePosition;
  ShatterFrost();
  // Its status display fades out and goes back to the pool, as an enemy's does.
  HideStatusDisplay();
}

engine::Sequence Boss::Death() {
  co_await engine::WaitSeconds(kDeathSeconds);
  // When the endless run takes the boss, the object must survive for Return, so the sequence ends
  // before the destruction and the win menu.
  if (EndlessRun::TakeFallenBoss(*this)) co_return;
  object().world().Destroy(object());
  if (winMenu) winMenu->SetActive(true);
  if (engine::AudioCue* music = engine::FindAtPath(kBossMusic, *this)) music->Stop();
}

// Gives the music back to the game, the reverse of what Arrive does, and deactivates the object
// until Return.
void Boss::PutAway() {
  if (engine::AudioCue* music = engine::FindAtPath(kBossMusic, *this)) music->Stop();
  if (engine::AudioCue* music = engine::FindAtPath(kGameMusic, *this)) music->Play();
  object().SetActive(false);
}

void Boss::Return(float strength) {
  // Must come before SetActive, since OnEnable multiplies the plain health by it.
  strength_ = strength;
  isDeath = false;
  fireNum = 0;
  iceNum = 0;
  recordNum = 0;
  object().SetPosition(arrivalPosition_);
  object().SetRotation(arrivalRotation_);
  // Death shrinks the boss to 0, and Arrive grows it to whatever scale it finds, so the saved size
  // has to be back before that call.
  object().SetLocalScale({arrivalScale_, arrivalScale_, arrivalScale_});
  if (rb) rb->constraints = engine::BodyConstraints::FreezeRotation;
  SetColliderEnabled(true);
  object().SetActive(true);
  Arrive();
  // Start doesn't run again on a return, so the first-attack delay and the bar are set here as
  // well.
  timer = kFirstAttackSeconds;
  if (bar) bar->SetActive(true);
}

void Boss::StopRegularSpawner() {
  // Found by name: it sits under the object that holds every spawner.
  engine::SceneObject* spawner = object().world().Find(kRegularSpawner);
  if (!spawner) return;  // a boss arena may have none
  // Disables every behaviour on the spawner's object, whatever its type, and leaves the object
  // itself active.
  for (const auto& component : spawner->components())
    if (engine::Behaviour* behaviour = component->AsBehaviour()) behaviour->SetEnabled(false);
}

}  // namespace game
