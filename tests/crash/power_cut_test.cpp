// A power cut at any step of a save. What survives on disk is what was synced: a file's bytes
// once the file is synced, a folder's entries once the folder is synced; before that, any prefix
// of the folder's changes since its last sync (the journal keeps them in order), and the new
// file empty, cut short or whole. The test watches real saves step by step, builds every folder a
// power cut could leave at that step, and loads each as the next start would: it must hold the
// save before or the save being made, and load without a problem.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/durable_file.h"
#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "tests/crash/store_write_plan.h"

namespace crash {
namespace {
namespace fs = std::filesystem;
using Step = engine::KeyValueStore::WriteStep;
using Files = std::map<std::string, std::string>;  // name → bytes

constexpr std::uint64_t kWrites = 40;
// This process's own temporary: each writer names its temporary with its process id.
const std::string kTemporary = engine::DurableFile::TemporaryOf("prefs.json").string();

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Files Snapshot(const fs::path& folder) {
  Files files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

void Recreate(const fs::path& folder, const Files& files) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}

// One point of a save where the power may go: the step just done and the folder as it was then.
struct CutPoint {
  Step step;
  Files files;
};

class PowerCutTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "shardkeep-power-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    previousSink_ = engine::Log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::SetSink(std::move(previousSink_));
    fs::remove_all(root_);
  }

  // Every folder a power cut after `cut` may leave: the entries of any earlier point of this
  // save, with the new file's bytes as they may have reached the disk.
  static std::vector<Files> Survivors(const Files& before, const std::vector<CutPoint>& points, std::size_t cut,
                                      const std::string& newBytes) {
    bool synced = false;
    for (std::size_t point = 0; point <= cut; ++point) synced = synced || points[point].step == Step::kTemporarySynced;
    std::vector<std::string> temporaryBytes = {newBytes};
    if (!synced) temporaryBytes = {"", newBytes.substr(0, newBytes.size() / 2), newBytes};
    std::vector<Files> survivors = {before};
    for (std::size_t point = 0; point <= cut; ++point) {
      for (const std::string& bytes : temporaryBytes) {
        Files files = points[point].files;
        // The new file under either of its names: the temporary, or the store once renamed.
        if (auto temporary = files.find(kTemporary); temporary != files.end()) temporary->second = bytes;
        if (!synced && points[point].step >= Step::kStoreRenamed) files["prefs.json"] = bytes;
        survivors.push_back(std::move(files));
      }
    }
    return survivors;
  }

  fs::path root_;
  std::vector<std::string> log_;
  engine::Log::Sink previousSink_;
};

TEST_F(PowerCutTest, EveryFolderAPowerCutCanLeaveLoadsTheSaveBeforeOrTheNewOne) {
  const fs::path folder = root_ / "save";
  const fs::path survivor = root_ / "survivor";
  StoreWritePlan plan;
  engine::KeyValueStore store(folder);
  std::vector<CutPoint> points;
  store.SetWriteObserver([&](Step step) { points.push_back({step, Snapshot(folder)}); });

  int foldersLoaded = 0;
  for (std::uint64_t write = 1; write <= kWrites; ++write) {
    SCOPED_TRACE("write " + std::to_string(write));
    const Files before = Snapshot(folder);
    points.clear();
    StoreWritePlan::Apply(write, store);
    // A save returns only once its folder is synced: then nothing of it can be lost.
    ASSERT_FALSE(points.empty());
    ASSERT_EQ(points.back().step, Step::kFolderSynced);
    std::string newBytes;
    for (const CutPoint& point : points)
      if (point.step == Step::kTemporaryWritten) newBytes = point.files.at(kTemporary);
    ASSERT_FALSE(newBytes.empty());

    for (std::size_t cut = 0; cut < points.size(); ++cut) {
      for (const Files& files : Survivors(before, points, cut, newBytes)) {
        Recreate(survivor, files);
        log_.clear();
        const engine::KeyValueStore::EntryMap loaded = engine::KeyValueStore(survivor).Entries();
        EXPECT_TRUE(loaded == plan.EntriesAfter(write - 1) || loaded == plan.EntriesAfter(write))
            << "cut after step " << static_cast<int>(points[cut].step);
        EXPECT_TRUE(log_.empty()) << "cut after step " << static_cast<int>(points[cut].step) << ": " << log_.front();
        ++foldersLoaded;
      }
    }
  }
  EXPECT_EQ(engine::KeyValueStore(folder).Entries(), plan.EntriesAfter(kWrites));
  EXPECT_GT(foldersLoaded, static_cast<int>(kWrites) * 10);
}

}  // namespace
}  // namespace crash
