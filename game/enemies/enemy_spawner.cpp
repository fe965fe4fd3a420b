/*
 * Decides each frame whether to bring one enemy. Update copies the survival time, then asks the
 * gate and the countdown in that order, so the countdown stands still while the gate is closed.
 * Spawn places the copy and draws the next interval from the copied time and the crystal level.
 */
#include "game/enemies/enemy_spawner.h"

#include <string>

#include "engine/core/contract.h"
#include "engine/core/log.h"
#include "engine/scene/path_lookup.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_formation.h"
#include "game/progression/crystal_base.h"
#include "game/progression/heat_ladder.h"
#include "game/progression/survival_timer.h"

namespace game {

namespace {
constexpr int kSides = 4;
enum Side { kRight = 0, kLeft = 1, kTop = 2, kBottom = 3 };
}  // namespace

void 生成敌人::Describe(engine::FieldVisitor& v) {
  v.Field("enemy", enemy, engine::NeedsOneOf<Enemy, 敌人阵>{});
  v.Field("timerMin", timerMin);
  v.Field("timerMax", timerMax);
  v.Field("downTimeScale", downTimeScale);
  v.Field("demandLevel", demandLevel);
  v.LooksUp(kCrystalBase);
  v.LooksUp(kMainCamera);
  v.LooksUp(kSurvivalTimer);
  v.NeedsSingleton<ObjectPool>();
  v.NeedsSingleton<炮塔槽>();
}

void 生成敌人::Update() {
  if (const 计时器* clock = engine::FindAtPath(kSurvivalTimer, *this)) gameTime = clock->timer;
  if (!GateOpen() || !CountDown()) return;
  Spawn();
}

bool 生成敌人::GateOpen() {
  const 炮塔槽* base = engine::FindAtPath(kCrystalBase, *this);
  // Strictly above: a demandLevel of 0 opens at level 1. Without a base the gate stays closed.
  return base && base->level > demandLevel;
}

bool 生成敌人::CountDown() {
  if (timer == 0) return true;
  timer -= engine().time().dt();
  if (timer > 0) return false;
  // Zero means due. If Spawn returns early the timer stays at zero, so it tries again next frame.
  timer = 0;
  return true;
}

void 生成敌人::Spawn() {
  if (!enemy) {
    ReportNoEnemy();
    return;
  }
  ObjectPool* pool = ObjectPool::Instance();
  const engine::Camera* camera = engine::FindAtPath(kMainCamera, *this);
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !camera) return;
  engine::SceneObject& spawned = pool->GetObject(*enemy);
  const int side = engine().random().Range(0, kSides);
  // The spawner itself moves to the edge point, and the copy is placed relative to it.
  object().SetPosition(EdgePoint(side, camera->orthographicSize));
  spawned.SetPosition(object().position() + EdgeOffset(side));
  const 炮塔槽* base = 炮塔槽::Instance();
  timer = NextInterval(SK_EXPECT(base, engine::Missing<炮塔槽>(*this)) ? base->level : 0);
  // Applied after the draw, so the Heat scales late-game intervals too.
  if (const float heat = HeatLadder::Scale(HeatEffect::SpawnInterval); heat != 1) timer *= heat;
}

void 生成敌人::ReportNoEnemy() const {
  const std::string where = object().path();
  // Spawn comes here every open frame while no template is set; FirstReport keeps that to one log
  // line per spawner path.
  if (object().world().FirstReport("生成敌人|enemy|" + where))
    engine::Log::Write("生成敌人 on " + where + ": no enemy template is set; it spawns nothing");
}

float 生成敌人::NextInterval(std::int32_t level) {
  engine::Random& random = engine().random();
  const float g = gameTime, d = downTimeScale;
  if (timerMin - d * g >= kLateGameThreshold) {
    // With bounds 2 and 4, downTimeScale 0.01, 100 s survived and level 2, the draw runs from 2 -
    // 0.01 * 150 = 0.5 to 3. At 195 s the lower bound without the level term is 0.05, so the
    // late-game range applies. A draw at or below zero simply spawns in the next open frame.
    const float levelSeconds = static_cast<float>(kSecondsPerLevel * level);
    return random.Range(timerMin - d * (g + levelSeconds), timerMax - d * g);
  }
  return random.Range(kLateGameMin, kLateGameMax);
}

engine::Vec3 生成敌人::EdgePoint(int side, float orthographicSize) {
  // For a half height of 5 the side points lie at x = 13 and -13, the top and bottom ones at y = 6
  // and -6.
  const float across = orthographicSize + kSideMargin, up = orthographicSize + kTopMargin;
  switch (side) {
    case kRight: return {across, 0, 0};
    case kLeft: return {-across, 0, 0};
    case kTop: return {0, up, 0};
    default: return {0, -up, 0};
  }
}

engine::Vec3 生成敌人::EdgeOffset(int side) {
  engine::Random& random = engine().random();
  if (side == kRight || side == kLeft) return {0, static_cast<float>(random.Range(kSideOffsetMin, kSideOffsetMax)), 0};
  return {static_cast<float>(random.Range(kTopOffsetMin, kTopOffsetMax)), 0, 0};
}

}  // namespace game
