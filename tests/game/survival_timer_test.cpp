/*
 * Runs a scene with a timer and a crystal base and checks when the count advances: at scaled time
 * once isStart is set, and no longer after the base's isOver.
 */
#include "game/progression/survival_timer.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "run_scene.h"

namespace game {
namespace {

class SurvivalTimer : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    // The sink is swapped before the timer exists, so log also catches what its creation and first
    // step write. The lambda captures this fixture, so TearDown must put the old sink back.
    previousSink = engine::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
    timer = &AddTimer();
    base = &AddCrystal();
    engine.Step();
  }
  void TearDown() override {
    engine::Log::SetSink(std::move(previousSink));
    RunScene::TearDown();
  }
  engine::Log::Sink previousSink;
  std::vector<std::string> log;
  计时器* timer = nullptr;
  炮塔槽* base = nullptr;
};

TEST_F(SurvivalTimer, CountsScaledTimeFromTheStartUntilTheRunIsOver) {
  for (const std::string& line : log) EXPECT_EQ(line.find("saveData.json"), std::string::npos) << "no stray file path";

  RunSeconds(1);
  EXPECT_EQ(timer->timer, 0) << "idle before the game start";

  timer->isStart = true;
  RunSeconds(3);
  EXPECT_NEAR(timer->timer, 3, 1e-3f);
  EXPECT_NEAR(timer->slide->value, 3.0f / 600, 1e-5f);

  engine.time().SetTimeScale(0);
  RunSeconds(2);
  EXPECT_NEAR(timer->timer, 3, 1e-3f) << "frozen while paused";
  engine.time().SetTimeScale(1);

  // Past the slider's span of 600: 700 / 600 would be 1.17, and the value is held at 1.
  timer->timer = 700;
  engine.Step();
  EXPECT_EQ(timer->slide->value, 1) << "full from the boss mark on";

  base->isOver = true;
  const float last = timer->timer;
  RunSeconds(2);
  EXPECT_EQ(timer->timer, last);
}

}  // namespace
}  // namespace game
