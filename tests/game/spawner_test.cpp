#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "heat_scene.h"
#include "engine/core/log.h"
#include "game/enemies/enemy_formation.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/rotating_group.h"
#include "run_scene.h"

namespace game {
namespace {

// The pool, the survival timer on a camera of orthographic size 5.4, the crystal at level 1 and
// one Slime spawner with the interval of the worked example (2 to 4 s, 0.01 s less per second).
class Spawner : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    pool = &AddPool();
    clock = &AddTimer();
    camera = clock->object().GetComponent<engine::Camera>();
    camera->orthographicSize = 5.4f;
    base = &AddCrystal();
    slime = &world.CreateTemplate("Slime");
    AddSlimeSpawner();
  }

  // The Slime spawner of the worked example.
  void AddSlimeSpawner() {
    spawner = &world.CreateObject("敌人生成器").AddComponent<生成敌人>();
    spawner->enemy = slime;
    spawner->timerMin = 2;
    spawner->timerMax = 4;
    spawner->downTimeScale = 0.01f;
    spawner->demandLevel = 1;
  }

  // Every copy of the Slime made so far (none is given back in these tests).
  std::vector<engine::SceneObject*> Spawned() const {
    std::vector<engine::SceneObject*> copies;
    if (engine::SceneObject* group = world.FindPath("ObjectPool/SlimePool"))
      for (engine::SceneObject* copy : group->children()) copies.push_back(copy);
    return copies;
  }

  ObjectPool* pool = nullptr;
  计时器* clock = nullptr;
  engine::Camera* camera = nullptr;
  炮塔槽* base = nullptr;
  engine::SceneObject* slime = nullptr;
  生成敌人* spawner = nullptr;
};

TEST_F(Spawner, WaitsForItsLevelThenSpawnsAtOnceEvenWhilePausedAndThenWaitsTheInterval) {
  RunSeconds(2);
  EXPECT_TRUE(Spawned().empty()) << "level 1 is not above demandLevel 1";
  EXPECT_EQ(spawner->secondsToNextSpawn(), 0) << "the countdown does not run while the gate is closed";

  // The level-up to 2 has just paused the game: a timer of 0 needs no frame time.
  base->level = 2;
  engine.time().SetTimeScale(0);
  engine.Step();
  ASSERT_EQ(Spawned().size(), 1u);
  EXPECT_TRUE(Spawned()[0]->activeSelf());
  const float interval = spawner->secondsToNextSpawn();
  EXPECT_GE(interval, 2 - 0.01f * 25 * 2);
  EXPECT_LE(interval, 4);

  RunSeconds(3);
  EXPECT_EQ(Spawned().size(), 1u) << "the pause freezes the countdown";
  EXPECT_EQ(spawner->secondsToNextSpawn(), interval);

  engine.time().SetTimeScale(1);
  Run(static_cast<int>(std::ceil(interval * 60)) - 1);
  EXPECT_EQ(Spawned().size(), 1u);
  Run(2);
  EXPECT_EQ(Spawned().size(), 2u) << "the next spawn comes when the interval has run out";
}

// The same seed draws the same interval; the Heat's swarming rung shortens it by its factor.
TEST_F(Spawner, AtHeatTheDrawnIntervalIsShortenedByTheSwarmingFactor) {
  base->level = 2;
  engine.random().Seed(9);
  engine.Step();
  const float plain = spawner->secondsToNextSpawn();
  AddHeatLadder(engine, {{HeatEffect::SpawnInterval, 0.5f}}, 1);
  engine.Step();
  spawner->SetEnabled(false);
  Spawned()[0]->SetActive(false);
  world.Destroy(spawner->object());
  engine.Step();
  AddSlimeSpawner();
  clock->timer = 0;
  engine.random().Seed(9);
  engine.Step();
  EXPECT_FLOAT_EQ(spawner->secondsToNextSpawn(), plain * 0.5f);
}

TEST_F(Spawner, DrawsIntervalsWithinBoundsThatFallWithTimeAndLevel) {
  struct Case {
    float survived;
    int level;
    float low, high;
  };
  const Case cases[] = {
      {60, 3, 0.65f, 3.4f},    // the worked example
      {0, 1, 1.75f, 4},        // a level takes 25 × 0.01 s off the lower bound only
      {150, 10, -2, 2.5f},     // the level term may take the lower bound below 0
      {189.5f, 1, -0.145f, 2.105f},
      {190.5f, 1, 0.1f, 0.25f},  // the late game: from 190 s, whatever the level
      {400, 20, 0.1f, 0.25f},
  };
  for (const Case& c : cases) {
    clock->timer = c.survived;
    base->level = c.level;
    engine.Step();  // the spawner reads the survival time
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 4000; ++i) {
      const float drawn = spawner->NextInterval(c.level);
      lowest = std::min(lowest, drawn);
      highest = std::max(highest, drawn);
    }
    const float span = c.high - c.low;
    EXPECT_GE(lowest, c.low - 1e-5f) << c.survived << " s, level " << c.level;
    EXPECT_LE(highest, c.high + 1e-5f) << c.survived << " s, level " << c.level;
    EXPECT_LT(lowest, c.low + span * 0.01f) << c.survived << " s, level " << c.level;
    EXPECT_GT(highest, c.high - span * 0.01f) << c.survived << " s, level " << c.level;
  }
}

TEST_F(Spawner, PutsEnemiesJustBeyondTheViewAtWholeUnitOffsetsOnePerFrame) {
  base->level = 2;
  // The timer is not running, so the bounds stay at [5 − 1 × 25 × 2, −1]: every drawn interval is
  // below 0 and there is a spawn in every frame.
  spawner->timerMin = 5;
  spawner->timerMax = -1;
  spawner->downTimeScale = 1;
  Run(600);
  const std::vector<engine::SceneObject*> spawned = Spawned();
  ASSERT_EQ(spawned.size(), 600u) << "one spawn per frame, never more";

  std::set<int> sideOffsets, topOffsets;
  for (const engine::SceneObject* copy : spawned) {
    const engine::Vec3 at = copy->position();
    if (std::abs(at.x) == 13.4f) {
      EXPECT_EQ(at.y, std::round(at.y));
      sideOffsets.insert(static_cast<int>(at.y));
    } else {
      ASSERT_EQ(std::abs(at.y), 6.4f) << at.x << ", " << at.y;
      EXPECT_EQ(at.x, std::round(at.x));
      topOffsets.insert(static_cast<int>(at.x));
    }
  }
  EXPECT_EQ(*sideOffsets.begin(), -5);
  EXPECT_EQ(*sideOffsets.rbegin(), 4) << "the upper bound of the draw is excluded";
  EXPECT_EQ(sideOffsets.size(), 10u);
  EXPECT_EQ(*topOffsets.begin(), -15);
  EXPECT_EQ(*topOffsets.rbegin(), 14);

  const engine::Vec3 edge = spawner->object().position();
  EXPECT_TRUE(std::abs(edge.x) == 13.4f || std::abs(edge.y) == 6.4f) << "the spawner moves to the edge point";

  // A view card enlarges the view: the edge points move out with it.
  camera->orthographicSize = 8;
  engine.Step();
  const engine::Vec3 at = Spawned().back()->position();
  EXPECT_TRUE(std::abs(at.x) == 16 || std::abs(at.y) == 9) << at.x << ", " << at.y;
}

TEST_F(Spawner, WithoutItsEnemyTemplateSaysSoOnceAndSpawnsNothing) {
  std::vector<std::string> log;
  engine::Log::Sink previous = engine::Log::SetSink([&](std::string_view line) {
    if (line.starts_with("生成敌人")) log.emplace_back(line);
  });
  spawner->enemy = engine::TemplateRef{};
  base->level = 2;
  Run(30);
  engine::Log::SetSink(std::move(previous));
  EXPECT_TRUE(Spawned().empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("敌人生成器: no enemy template"), std::string::npos) << log[0];
}

TEST(SpawnerEdges, EdgePointsLieEightBeyondTheSidesAndOneBeyondTopAndBottom) {
  EXPECT_EQ(生成敌人::EdgePoint(0, 5.4f), (engine::Vec3{13.4f, 0, 0}));
  EXPECT_EQ(生成敌人::EdgePoint(1, 5.4f), (engine::Vec3{-13.4f, 0, 0}));
  EXPECT_EQ(生成敌人::EdgePoint(2, 5.4f), (engine::Vec3{0, 6.4f, 0}));
  EXPECT_EQ(生成敌人::EdgePoint(3, 5.4f), (engine::Vec3{0, -6.4f, 0}));
}

// A formation of two Runners from (−20, 0) towards (20, 0), made by the pool as a spawner would.
class Formation : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    pool = &AddPool();
    runner = &world.CreateTemplate("Runner");
    line = &world.CreateTemplate("RunnerLine");
    auto& sweep = line->AddComponent<敌人阵>();
    sweep.startPos = {-20, 0, 0};
    sweep.targetPos = {20, 0, 0};
    world.CreateObject("Runner", line).SetLocalPosition({0, 1, 0});
    world.CreateObject("Runner", line).SetLocalPosition({0, -1, 0});
  }
  ObjectPool* pool = nullptr;
  engine::SceneObject* runner = nullptr;
  engine::SceneObject* line = nullptr;
};

TEST_F(Formation, SweepsFromItsStartAndIsRemovedAfterEightSecondsShortOfItsTarget) {
  engine::SceneObject& formation = pool->GetObject(*line);
  formation.SetPosition({13.4f, 2, 0});  // where a spawner puts it; the formation starts at startPos
  const engine::ObjectRef ref = formation.ref();
  engine.Step();
  EXPECT_LT(formation.position().x, -19);

  Run(8 * 60 - 1);
  ASSERT_TRUE(ref);
  EXPECT_GT(formation.position().x, 0);
  EXPECT_LT(formation.position().x, 20) << "removed before it reaches its target";
  Run(1);
  EXPECT_FALSE(ref) << "gone at 8 s, with its enemies";

  EXPECT_FALSE(pool->GetObject(*line).ref() == ref) << "a formation is never given back: the next take is a new copy";
}

TEST_F(Formation, ItsDeadEnemiesAreNeverHandedOutAgainOnceItIsGone) {
  engine::SceneObject& formation = pool->GetObject(*line);
  engine::SceneObject& fallen = *formation.child(0);
  const engine::ObjectRef fallenRef = fallen.ref();
  RunSeconds(2);
  pool->PushObject(fallen);  // a Runner of the line dies and gives itself back
  EXPECT_EQ(fallen.parent(), &formation) << "it stays in the formation";
  EXPECT_EQ(pool->IdleCount("Runner"), 1u);

  RunSeconds(6.1f);
  EXPECT_FALSE(fallenRef);
  EXPECT_EQ(pool->IdleCount("Runner"), 0u) << "the pool drops the destroyed copy";
  engine::SceneObject& next = pool->GetObject(*runner);
  EXPECT_EQ(next.name(), "Runner(Clone)") << "a fresh copy, not the destroyed Runner";
  EXPECT_TRUE(next.activeInHierarchy());
}

TEST(RotatingGroup, TurnsSixDegreesEveryFrameWhateverTheTimeScale) {
  engine::Engine engine;
  engine::World& world = engine.world();
  engine::SceneObject& ring = world.CreateObject("Ring");
  ring.AddComponent<旋转敌人>();
  engine::SceneObject& member = world.CreateObject("Slime", &ring);
  member.SetLocalPosition({2, 0, 0});

  engine.time().SetTimeScale(0);
  for (int i = 0; i < 15; ++i) engine.Step();
  EXPECT_NEAR(ring.localRotation(), 90, 1e-3f);
  EXPECT_NEAR(member.position().x, 0, 1e-4f);
  EXPECT_NEAR(member.position().y, 2, 1e-4f) << "counter-clockwise seen from the camera";

  engine.time().SetTimeScale(1);
  for (int i = 0; i < 45; ++i) engine.Step();
  EXPECT_NEAR(std::fmod(ring.localRotation(), 360.0f), 0, 1e-3f) << "a full turn every 60 frames";
}

}  // namespace
}  // namespace game
