// Watching a recorded daily attempt in the window: the watch reaches the attempt's state at 1×
// and at 4× alike, at the recording's own window size and settings, whatever the player does
// meanwhile, and gives the player's settings back at its end; and
// the watch bar turns the player's keys, pad buttons, clicks and taps into speeds and Back; once
// the recording has played out, the run's end panel takes the player back.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>

#include "app/replay_watch.h"
#include "engine/camera/camera.h"
#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/engine_components.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "frontend/sdl/frontend.h"
#include "frontend/sdl/watch_bar.h"
#include "game/game_registry.h"
#include "game/stats/daily_run.h"

namespace frontend {
namespace {

// Three seconds at 60 steps a second. The recording and both watches stop after this many steps,
// so their dumps describe the same moment.
constexpr int kSteps = 180;
// Given only to the recording engine. The watching engines are never told it, so finding it there
// at the end shows that it came from the recording.
constexpr engine::Vec2 kRecordedWindow{1000, 600};

// The watch bar of a replay shown at `speed`, with the sprites the game's data gives it.
Playback WatchPlayback(int speed) {
  Playback playback;
  playback.active = true;
  playback.speed = speed;
  playback.panelSprite = "panel";
  playback.buttonSprite = "button";
  playback.chosenSprite = "button_gold";
  return playback;
}

// Component types and game data shared by the recording engine and the watching ones, each of
// which gets a scene manager of its own.
struct Game {
  Game() {
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
  }
  engine::ComponentRegistry registry;
  engine::DataCatalog catalog = engine::DataCatalog::ReadFolder(SHARDKEEP_DATA_DIR);
};

// A daily attempt of three seconds: walking, aiming and firing from the menu's Start on.
engine::Json RecordAttempt(const Game& game, engine::Json& dumped) {
  engine::Engine engine;
  engine.SetViewport(kRecordedWindow);
  engine::SceneManager scenes(engine, game.registry, game.catalog);
  EXPECT_TRUE(scenes.LoadNow("menu").empty());
  // The attempt starts from a loaded menu, as in play. The day is fixed, so each run of the test
  // asks for the same daily start.
  EXPECT_TRUE(scenes.LoadNow(game::DailyRun::StartFor("game", "2026-12-24")).empty());
  engine::InputState& input = engine.input();
  for (int step = 1; step <= kSteps; ++step) {
    // Input is pushed before the step it belongs to. D is held for steps 70 to 129, one second, W
    // from step 150 to the end, and the mouse button from step 70 on without a release.
    if (step == 70) {
      input.PushKey(engine::Key::D, true);
      input.PushMouseScreen({800, 150});
      input.PushMouseButton(0, true);
    }
    if (step == 130) input.PushKey(engine::Key::D, false);
    if (step == 150) input.PushKey(engine::Key::W, true);
    if (step == 170) input.PushMouseScreen({200, 500});
    engine.Step();
  }
  dumped = scenes.Dump();
  return *scenes.Recording();
}

// The player presses keys and moves the mouse during the watch: none of it may reach the run.
void PushPlayerInput() {
  // The events go through SDL's own queue, the way real ones reach the window, and not straight
  // into the engine's input. The key gets no release, so it would stay down if it leaked into the
  // run.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_PushEvent(&key);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 10;
  SDL_PushEvent(&motion);
}

TEST(Watch, FourTimesReachesTheSameStateAsOnceAndAsTheAttempt) {
  const Game game;
  engine::Json attempt;
  const engine::Json recording = RecordAttempt(game, attempt);
  for (int speed : {1, 4}) {
    SCOPED_TRACE(speed);
    engine::Engine engine;
    engine::SceneManager scenes(engine, game.registry, game.catalog);
    ASSERT_TRUE(scenes.LoadNow("menu").empty());
    // The player has moved "move right" to L since the attempt: the watch still walks by D.
    const engine::Setting& moveRight = engine::KeyBindings::kSettings[static_cast<std::size_t>(engine::InputAction::MoveRight)];
    engine.store().SetInt(moveRight.key, static_cast<int>(engine::Key::L));
    engine.input().bindings().Load(engine.settings());
    app::ReplayWatch watch(scenes);
    std::string error;
    ASSERT_TRUE(watch.Begin({recording, "the attempt"}, error)) << error;
    watch.BeforeStep();
    Playback playback = WatchPlayback(speed);
    WindowOptions options;
    options.dataDir = SHARDKEEP_DATA_DIR;
    options.playback = &playback;
    int steps = 0;
    ASSERT_EQ(RunWindow(engine, options,
                        [&] {
                          if (++steps == 30) PushPlayerInput();
                          watch.BeforeStep();
                          return steps < kSteps;
                        }),
              0);
    EXPECT_EQ(playback.speed, speed);
    EXPECT_EQ(engine.viewport(), kRecordedWindow) << "the watch plays at the recording's window size";
    const engine::Json watched = scenes.Dump();
    EXPECT_EQ(watched["objects"], attempt["objects"]);
    EXPECT_EQ(watched["dump"]["sections"], attempt["dump"]["sections"]);

    watch.Stop();
    EXPECT_EQ(scenes.scene()->name, "menu");
    EXPECT_FALSE(scenes.replaying());
    EXPECT_EQ(engine.store().GetInt(moveRight.key), static_cast<int>(engine::Key::L)) << "the player's settings are back";
    EXPECT_EQ(engine.input().bindings().KeyFor(engine::InputAction::MoveRight), engine::Key::L);
  }
}

// Where an object of the scene is drawn, in the viewport's pixels.
engine::Vec2 OnScreen(engine::Engine& engine, std::string_view path) {
  const engine::SceneObject* object = engine.world().FindPath(path);
  EXPECT_NE(object, nullptr) << path;
  if (!object || !engine::Camera::main(engine.world())) return {};
  return engine::Camera::main(engine.world())->WorldToScreen(object->position(), engine.viewport());
}

void PushClick(engine::Vec2 at, Uint32 type) {
  SDL_Event click{};
  click.type = type;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  click.button.x = static_cast<int>(at.x);
  click.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&click);
}

// A daily attempt given up from the pause panel (and the question confirmed): its recording ends
// on the game-over panel.
engine::Json RecordGivenUpAttempt(const Game& game) {
  engine::Engine engine;
  engine.SetViewport(kRecordedWindow);
  engine::SceneManager scenes(engine, game.registry, game.catalog);
  EXPECT_TRUE(scenes.LoadNow("menu").empty());
  EXPECT_TRUE(scenes.LoadNow(game::DailyRun::StartFor("game", "2026-12-24")).empty());
  engine::InputState& input = engine.input();
  for (int step = 1; step <= 150; ++step) {
    if (step == 60) input.PushKey(engine::Key::Escape, true);
    if (step == 62) input.PushKey(engine::Key::Escape, false);
    if (step == 90) {
      input.PushMouseScreen(OnScreen(engine, "Canvas/暂停面板/放弃"));
      input.PushMouseButton(0, true);
    }
    if (step == 92) input.PushMouseButton(0, false);
    if (step == 100) {
      input.PushMouseScreen(OnScreen(engine, "Canvas/暂停面板/放弃确认/Confirm"));
      input.PushMouseButton(0, true);
    }
    if (step == 102) input.PushMouseButton(0, false);
    engine.Step();
  }
  EXPECT_TRUE(engine.world().FindPath("Canvas/结束面板")->activeInHierarchy()) << "the attempt ends on its panel";
  return *scenes.Recording();
}

// The watched run's end panel looks like the player's own: once the recording has played out,
// a click on its Menu ends the watch (back to the menu), where it used to do nothing.
TEST(Watch, ItsEndPanelsButtonsGoBackOnceTheRecordingHasPlayedOut) {
  const Game game;
  const engine::Json recording = RecordGivenUpAttempt(game);
  engine::Engine engine;
  engine::SceneManager scenes(engine, game.registry, game.catalog);
  ASSERT_TRUE(scenes.LoadNow("menu").empty());
  app::ReplayWatch watch(scenes);
  std::string error;
  ASSERT_TRUE(watch.Begin({recording, "the attempt"}, error)) << error;
  watch.BeforeStep();
  Playback playback = WatchPlayback(1);
  WindowOptions options;
  options.dataDir = SHARDKEEP_DATA_DIR;
  options.playback = &playback;
  int steps = 0, clickedAt = 0;
  ASSERT_EQ(RunWindow(engine, options,
                      [&] {
                        ++steps;
                        watch.BeforeStep();
                        playback.finished = watch.finished();
                        if (playback.finished && clickedAt == 0 && steps > 200) {
                          const engine::Vec2 menu = OnScreen(engine, "Canvas/结束面板/菜单");
                          PushClick(menu, SDL_MOUSEBUTTONDOWN);
                          PushClick(menu, SDL_MOUSEBUTTONUP);
                          clickedAt = steps;
                        }
                        return !playback.stopAsked && steps < 600;
                      }),
            0);
  EXPECT_GT(clickedAt, 0) << "the recording played out";
  EXPECT_TRUE(playback.stopAsked) << "the end panel's Menu did nothing";
  watch.Stop();
  EXPECT_EQ(scenes.scene()->name, "menu");
}

// One picture's input of the watcher, from a given speed.
TEST(WatchBar, TurnsThePlayersInputIntoSpeedsAndBack) {
  constexpr engine::Vec2 kView{1920, 1080};
  // Takes the middle of a button from the bar's own layout, so the cases hold no coordinates that
  // a new layout would break. A control without a box gives {0, 0}.
  auto centreOf = [&](WatchBar::Control control) {
    for (const WatchBar::Box& box : WatchBar::Buttons(kView))
      if (box.control == control) return engine::Vec2{box.rect.x + box.rect.w / 2, box.rect.y + box.rect.h / 2};
    return engine::Vec2{};
  };
  struct Case {
    const char* what;
    int speedBefore;
    std::function<void(engine::InputState&)> push;
    int speedAfter;
    bool stop;
  };
  // Speeds go 1, 2, 4. The right shoulder takes 2 to 4, and a step past either end leaves the
  // speed alone. Asking to go back keeps the speed as it was, as with Escape at 2.
  const Case cases[] = {
      {"key 2", 1, [](engine::InputState& in) { in.PushKey(engine::Key::Digit2, true); }, 2, false},
      {"key 4", 1, [](engine::InputState& in) { in.PushKey(engine::Key::Digit4, true); }, 4, false},
      {"key 1", 4, [](engine::InputState& in) { in.PushKey(engine::Key::Digit1, true); }, 1, false},
      {"key 3 is no speed", 2, [](engine::InputState& in) { in.PushKey(engine::Key::Digit3, true); }, 2, false},
      {"right shoulder", 2, [](engine::InputState& in) { in.PushGamepadButton(engine::GamepadButton::RightShoulder, true); }, 4, false},
      {"d-pad right at the top", 4, [](engine::InputState& in) { in.PushGamepadButton(engine::GamepadButton::DPadRight, true); }, 4, false},
      {"left shoulder at the bottom", 1, [](engine::InputState& in) { in.PushGamepadButton(engine::GamepadButton::LeftShoulder, true); }, 1, false},
      {"Escape", 2, [](engine::InputState& in) { in.PushKey(engine::Key::Escape, true); }, 2, true},
      {"pad B", 1, [](engine::InputState& in) { in.PushGamepadButton(engine::GamepadButton::B, true); }, 1, true},
      {"a click on 4×", 1,
       [&](engine::InputState& in) {
         in.PushMouseScreen(centreOf(WatchBar::Control::Speed4));
         in.PushMouseButton(0, true);
       },
       4, false},
      {"a tap on Back", 1, [&](engine::InputState& in) { in.PushPointer(3, centreOf(WatchBar::Control::Back), engine::PointerPhase::Down); },
       1, true},
      {"a click beside the bar", 2,
       [](engine::InputState& in) {
         // A point far from the buttons. The case starts at 2, so a mistaken hit on 1× or 4× would
         // show.
         in.PushMouseScreen({100, 100});
         in.PushMouseButton(0, true);
       },
       2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new input for each case, so no key or button is still held from the case before.
    engine::InputState watcher;
    c.push(watcher);
    // The pushed input is made into a frame before Apply reads it.
    watcher.BeginFrame(0);
    Playback playback;
    playback.active = true;
    playback.speed = c.speedBefore;
    WatchBar::Apply(watcher, kView, playback);
    EXPECT_EQ(playback.speed, c.speedAfter);
    EXPECT_EQ(playback.stopAsked, c.stop);
  }
}

}  // namespace
}  // namespace frontend
