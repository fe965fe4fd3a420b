#pragma once
// A spawner of one kind of enemy (or of one formation). While the crystal's level is above
// `demandLevel` it takes a copy of `enemy` from the pool at random intervals and puts it just
// beyond one edge of the view: the interval's bounds shrink with the survival time, the lower
// one also with the crystal level, until the late game spawns every 0.1 to 0.25 s. The first
// spawn comes in the first frame the gate is open; at most one spawn per frame.

#include <cstdint>

#include "engine/camera/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_path.h"

namespace game {

class 炮塔槽;
class 计时器;

class 生成敌人 : public engine::Behaviour {
  ENGINE_COMPONENT(生成敌人)
 public:
  // Each crystal level takes this many `downTimeScale` steps off the interval's lower bound.
  static constexpr std::int32_t kSecondsPerLevel = 25;
  // Below this lower bound (without the level term) the late-game interval takes over.
  static constexpr float kLateGameThreshold = 0.1f;
  static constexpr float kLateGameMin = 0.1f;
  static constexpr float kLateGameMax = 0.25f;
  // How far beyond the view's half height the edge points lie, sideways and above/below.
  static constexpr float kSideMargin = 8;
  static constexpr float kTopMargin = 1;
  // Whole-unit offsets along the edge: [min, max) on the left and right, above and below.
  static constexpr int kSideOffsetMin = -5, kSideOffsetMax = 5;
  static constexpr int kTopOffsetMin = -15, kTopOffsetMax = 15;

  static constexpr engine::ScenePath<炮塔槽> kCrystalBase{"炮塔阵"};
  static constexpr engine::ScenePath<engine::Camera> kMainCamera{"Main Camera"};
  static constexpr engine::ScenePath<计时器> kSurvivalTimer{"Main Camera"};

  engine::TemplateRef enemy;
  // Bounds of the interval at the start of the run, seconds.
  float timerMin = 0;
  float timerMax = 0;
  // Seconds taken off both bounds per second survived.
  float downTimeScale = 0;
  // The spawner works only while the crystal level is above this.
  std::int32_t demandLevel = 0;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  // The next interval for the current survival time and crystal level `level`.
  float NextInterval(std::int32_t level);
  // Where a spawn on `side` (0 right, 1 left, 2 top, 3 bottom) starts, for a view of half
  // height `orthographicSize` centred on the origin.
  static engine::Vec3 EdgePoint(int side, float orthographicSize);

  float secondsToNextSpawn() const { return timer; }

 private:
  bool GateOpen();
  // False when the frame's countdown has not yet run out.
  bool CountDown();
  void Spawn();
  void ReportNoEnemy() const;
  engine::Vec3 EdgeOffset(int side);

  // The survival time, copied each frame from the survival timer.
  float gameTime = 0;
  // Seconds left until the next spawn; 0 means spawn now.
  float timer = 0;
};

}  // namespace game
