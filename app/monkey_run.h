#pragma once
// --monkey: a headless run of seeded random input (soak::MonkeyInput) from the start scene on,
// with forced scene loads now and then; when the game asks to quit, it is started again as a
// player would, from its save folder. Every few seconds of play and at the end the object
// pool's account is checked, and at every quit and at the end the store is opened again from
// its folder (soak::StoreCheck). A failed check prints the seed, the frame and the last input
// events with the command that plays the same run again, keeps the save folder and exits 1;
// a crash prints the same as the process dies. With --autoplay the bot plays beneath the
// monkey, so the random input lands in deep fights too.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/run_options.h"
#include "autoplay/auto_player.h"
#include "soak/monkey_input.h"
#include "soak/monkey_trail.h"
#include "soak/pool_check.h"
#include "soak/store_check.h"

namespace engine {
class ComponentRegistry;
class DataCatalog;
class Engine;
class SceneManager;
}  // namespace engine

namespace app {

class MonkeyRun {
 public:
  static constexpr std::int64_t kDefaultFrames = 100000;

  MonkeyRun(const RunOptions& options, const engine::DataCatalog& catalog, const engine::ComponentRegistry& registry);
  ~MonkeyRun();

  // Returns the exit code.
  int Run();

 private:
  std::int64_t FrameCount() const;
  // The options besides the seed and the frames that play the same run again.
  std::string ReplayOptions() const;
  std::string FramesByScene() const;
  // Notes a scene change on the trail, and counts the frames played in each scene.
  void NoteScene(const std::string& scene);
  bool StartGame();
  void StopGame();
  // False after printing the failure.
  bool CheckPools();
  bool CheckStore();
  bool Fail(const std::string& problem);

  const RunOptions& options_;
  const engine::DataCatalog& catalog_;
  const engine::ComponentRegistry& registry_;
  std::uint64_t seed_ = 0;
  std::filesystem::path saveFolder_;
  bool ownsSaveFolder_ = false;
  bool saveFolderWasEmpty_ = true;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::SceneManager> scenes_;
  // With --autoplay the bot plays run after run beneath the monkey's input.
  std::optional<autoplay::AutoPlayer> bot_;
  int starts_ = 0;
  std::int64_t poolChecks_ = 0;
  soak::PoolCheck::Result busiestPool_;
  std::string currentScene_;
  std::map<std::string, std::int64_t> framesByScene_;
  soak::MonkeyTrail trail_;
  std::optional<soak::MonkeyInput> monkey_;
  std::optional<soak::StoreCheck> storeCheck_;
};

}  // namespace app
