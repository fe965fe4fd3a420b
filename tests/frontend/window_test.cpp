// The window's loop on SDL's offscreen video driver (the test environment names it), and the
// refusal without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/time/time.h"
#include "frontend/sdl/frontend.h"
#include "frontend/sdl/game_window.h"
#include "tests/frontend/showcase_scene.h"

namespace frontend {
namespace {

WindowOptions Options() {
  WindowOptions options;
  options.dataDir = SHARDKEEP_DATA_DIR;
  return options;
}

TEST(RunWindow, StepsUntilTheGameAsksToQuitAndKeepsTheWindowState) {
  if (std::string_view(std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "") != "offscreen")
    GTEST_SKIP() << "runs on SDL's offscreen video driver (SDL_VIDEODRIVER=offscreen)";
  std::filesystem::path saves = std::filesystem::path(testing::TempDir()) / "shardkeep_window_test";
  std::filesystem::remove_all(saves);
  engine::EngineOptions engineOptions;
  engineOptions.saveFolder = saves;
  engine::Engine engine(std::move(engineOptions));
  engine.store().SetInt(GameWindow::kWidthKey, 800);
  engine.store().SetInt(GameWindow::kHeightKey, 450);
  frontend_test::BuildShowcase(engine, frontend_test::Showcase::Fight);

  int steps = 0;
  std::uint64_t before = engine::Time::frameCount();
  EXPECT_EQ(RunWindow(engine, Options(), [&] { return ++steps < 12; }), 0);
  EXPECT_EQ(steps, 12);
  EXPECT_EQ(engine::Time::frameCount(), before + 12) << "no step after the game asked to quit";
  EXPECT_EQ(engine.viewport(), (engine::Vec2{800, 450})) << "the stored window size";
  std::filesystem::remove_all(saves);
}

TEST(RunWindow, WithoutADisplayItSaysSoAndExitsWithTwo) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  engine::Engine engine;
  testing::internal::CaptureStderr();
  int code = RunWindow(engine, Options(), [] { return false; });
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace frontend
