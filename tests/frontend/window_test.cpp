// The window's loop on SDL's offscreen video driver (sdl_test_environment.cpp), and the refusal
// without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "frontend/sdl/frontend.h"
#include "frontend/sdl/game_window.h"
#include "tests/frontend/showcase_scene.h"
#include "tests/temp_folder.h"

namespace frontend {
namespace {

WindowOptions Options() {
  WindowOptions options;
  options.dataDir = SHARDKEEP_DATA_DIR;
  return options;
}

TEST(RunWindow, StepsUntilTheGameAsksToQuitAndKeepsTheWindowState) {
  const test_support::TempFolder temp("shardkeep-window-test");
  std::filesystem::path saves = temp.path() / "saves";
  engine::EngineOptions engineOptions;
  engineOptions.saveFolder = saves;
  engine::Engine engine(std::move(engineOptions));
  // The size goes into the store before the window opens, and the viewport check below expects
  // exactly 800 by 450 back.
  engine.store().SetInt(GameWindow::kWidthKey, 800);
  engine.store().SetInt(GameWindow::kHeightKey, 450);
  frontend_test::BuildShowcase(engine, frontend_test::Showcase::Fight);

  int steps = 0;
  std::uint64_t before = engine.time().frameCount();
  // The callback answers true on calls 1 to 11 and false on the 12th. The frame count still rises
  // by 12, so the call that answers false belongs to a counted step.
  EXPECT_EQ(RunWindow(engine, Options(), [&] { return ++steps < 12; }), 0);
  EXPECT_EQ(steps, 12);
  EXPECT_EQ(engine.time().frameCount(), before + 12) << "no step after the game asked to quit";
  EXPECT_EQ(engine.viewport(), (engine::Vec2{800, 450})) << "the stored window size";
  std::filesystem::remove_all(saves);
}

TEST(RunWindow, PaintsItsIconFromASpriteAndRunsOnWithoutOne) {
  struct Case {
    const char* sprite;
    const char* logged;  // nothing for the shipped icon
  };
  const Case cases[] = {{"desktop_icon", nullptr}, {"no_such_icon", "the window has no icon: there is no sprite 'no_such_icon'"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    std::vector<std::string> log;
    // The sink holds a reference to this pass's `log`, so the previous sink has to be put back
    // before the pass ends.
    engine::Log::Sink previous = engine::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
    engine::Engine engine;
    frontend_test::BuildShowcase(engine, frontend_test::Showcase::Fight);
    WindowOptions options = Options();
    options.iconSprite = c.sprite;
    EXPECT_EQ(RunWindow(engine, options, [] { return false; }), 0);
    engine::Log::SetSink(std::move(previous));
    if (c.logged) {
      // Comparing the whole log means the missing icon costs exactly one line and nothing else is
      // logged.
      EXPECT_EQ(log, std::vector<std::string>{c.logged});
    } else {
      // The message is evaluated only when the check fails, so `front()` is never called on an
      // empty log.
      EXPECT_TRUE(log.empty()) << log.front();
    }
  }
}

// Unsets environment variables for its lifetime.
class WithoutVariables {
 public:
  explicit WithoutVariables(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      // The value is copied before `unsetenv`, since the pointer from `getenv` may not outlive it.
      // `nullopt` keeps an unset variable apart from one set to empty text.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~WithoutVariables() {
    // A variable that was unset at the start is skipped, not set to empty.
    for (const auto& [name, value] : saved_)
      if (value) setenv(name.c_str(), value->c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(RunWindow, WithoutADisplayItSaysSoAndExitsWithTwo) {
  // SDL_VIDEODRIVER goes too, because it would pick a driver that needs no display. The object
  // must live until RunWindow returns.
  WithoutVariables noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  engine::Engine engine;
  testing::internal::CaptureStderr();
  int code = RunWindow(engine, Options(), [] { return false; });
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  // One newline means the whole refusal is a single finished line.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace frontend
