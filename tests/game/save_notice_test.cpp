/*
 * Starts an engine on a temporary save folder twice, first while a separate KeyValueStore holds
 * the folder and then while it is free, and checks after one step whether SaveNotice left its
 * object active.
 */
#include "engine/engine.h"
#include "game/ui/save_notice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/text_label.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// The menu's notice shows only while another game holds the save folder.
TEST(SaveNoticeTest, ShowsOnlyWhileAnotherGameHoldsTheFolder) {
  std::string pattern = (fs::temp_directory_path() / "shardkeep-notice-XXXXXX").string();
  // mkdtemp fills in the X's inside pattern itself, so folder may be taken from it only
  // afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  engine::Log::Sink previous = engine::Log::SetSink([](std::string_view) {});
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held by another game" : "the folder is this game's");
    // Declared before the engine, this store claims the folder first; it is released at the end of
    // the pass, leaving the second pass a free folder.
    std::optional<engine::KeyValueStore> otherGame;
    if (held) otherGame.emplace(folder);
    engine::EngineOptions options;
    options.saveFolder = folder;
    engine::Engine engine(std::move(options));
    engine::SceneObject& notice = engine.world().CreateObject("Notice");
    notice.AddComponent<engine::TextLabel>().text = "Another Shardkeep is running: this one will not save";
    notice.AddComponent<SaveNotice>();
    engine.Step();
    EXPECT_EQ(notice.activeSelf(), held);
  }
  engine::Log::SetSink(std::move(previous));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace game
