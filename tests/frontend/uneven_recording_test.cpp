// A daily attempt played in the window at a slow, uneven frame rate (several steps to a picture,
// the player's keys, mouse moves and clicks arriving between steps): its recording, replayed one
// step at a time as a headless replay does, reaches the played state.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/input_script.h"
#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/engine_components.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "frontend/sdl/frontend.h"
#include "game/game_registry.h"
#include "game/stats/daily_run.h"

namespace frontend {
namespace {

constexpr int kSteps = 420;

struct Game {
  Game() {
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
  }
  engine::ComponentRegistry registry;
  engine::DataCatalog catalog = engine::DataCatalog::ReadFolder(SHARDKEEP_DATA_DIR);
};

void PushKey(SDL_Scancode code, bool down) {
  SDL_Event key{};
  key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  key.key.keysym.scancode = code;
  key.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&key);
}

void PushMotion(int x, int y) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = x;
  motion.motion.y = y;
  SDL_PushEvent(&motion);
}

void PushButton(bool down, int x, int y) {
  SDL_Event button{};
  button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  button.button.button = SDL_BUTTON_LEFT;
  button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  button.button.x = x;
  button.button.y = y;
  SDL_PushEvent(&button);
}

// The player's hands, by step: pushed between steps, seen by the window at its next picture.
void Play(int step) {
  if (step % 37 == 5) PushKey(SDL_SCANCODE_D, true);
  if (step % 37 == 20) PushKey(SDL_SCANCODE_D, false);
  if (step % 53 == 7) PushKey(SDL_SCANCODE_W, true);
  if (step % 53 == 30) PushKey(SDL_SCANCODE_W, false);
  if (step % 11 == 3) PushMotion(300 + (step * 7) % 700, 100 + (step * 13) % 500);
  if (step % 90 == 10) PushButton(true, 640, 200);
  if (step % 90 == 70) PushButton(false, 640, 200);
}

TEST(UnevenRecording, ReplaysToThePlayedState) {
  const Game game;
  engine::Json played, recording;
  {
    engine::Engine engine;
    engine::SceneManager scenes(engine, game.registry, game.catalog);
    ASSERT_TRUE(scenes.LoadNow("menu").empty());
    ASSERT_TRUE(scenes.LoadNow(game::DailyRun::StartFor("game", "2026-12-24")).empty());
    WindowOptions options;
    options.dataDir = SHARDKEEP_DATA_DIR;
    options.unevenPicturesSeed = 5;
    int steps = 0;
    ASSERT_EQ(RunWindow(engine, options, [&] {
      Play(++steps);
      return steps < kSteps;
    }), 0);
    played = scenes.Dump();
    recording = *scenes.Recording();
  }
  engine::Engine engine;
  engine::SceneManager scenes(engine, game.registry, game.catalog);
  std::string error;
  std::optional<app::InputScript> script = app::InputScript::FromJson("played", recording, error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(scenes.LoadNow(*script->start()).empty());
  for (int step = 1; step <= kSteps; ++step) {
    ASSERT_TRUE(script->ApplyDue(step / 60.0, engine, error)) << error;
    engine.Step();
  }
  const engine::Json replayed = scenes.Dump();
  EXPECT_EQ(replayed["dump"]["sections"], played["dump"]["sections"]);
  EXPECT_EQ(replayed["objects"].dump(), played["objects"].dump());
}

}  // namespace
}  // namespace frontend
