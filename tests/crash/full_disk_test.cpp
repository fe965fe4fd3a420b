// A save folder on a full disk or a read-only file system: the write that fails leaves the saved
// store as it was, the failure is said once, the game's values stay in memory, and the next write
// that can succeed saves them all.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/durable_file.h"
#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "tests/crash/private_mount.h"

namespace crash {
namespace {
namespace fs = std::filesystem;
using Entries = engine::KeyValueStore::EntryMap;

constexpr std::size_t kTinyDisk = 64 * 1024;

// Collects what a check finds wrong, like the EXPECT macros do in the test's own process.
class Findings {
 public:
  void Expect(bool holds, const std::string& what) {
    if (!holds) text_ << what << '\n';
  }
  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

std::string Dump(const Entries& entries) {
  std::string text;
  for (const auto& [key, value] : entries) text += key + "=" + std::to_string(value) + " ";
  return text;
}

// Writes a filler file until the disk refuses more; the number of bytes it holds.
std::size_t FillDisk(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  const std::string block(4096, 'x');
  std::size_t total = 0;
  for (ssize_t count; (count = ::write(fd, block.data(), block.size())) > 0;) total += static_cast<std::size_t>(count);
  ::close(fd);
  return total;
}

struct DiskCase {
  const char* name;
  const char* systemMessage;  // in the one log line
  // Makes writing fail, then lets it succeed again; empty on success, else why it could not.
  std::string (*block)(const fs::path& mountPoint);
  std::string (*unblock)(const fs::path& mountPoint);
};

std::string FailedWriteKeepsTheSave(const fs::path& mountPoint, const DiskCase& c) {
  Findings findings;
  std::vector<std::string> log;
  engine::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
  const fs::path folder = mountPoint / "save";
  engine::KeyValueStore store(folder);
  store.SetInt("Gold", 5);
  store.SetInt("Gold", 6);
  store.SetInt("游侠", 1);
  const Entries saved = store.Entries();
  const bool hadBackup = fs::exists(folder / "prefs.json.bak");
  findings.Expect(log.empty(), "saving on the fresh disk logged: " + (log.empty() ? "" : log[0]));

  if (std::string failure = c.block(mountPoint); !failure.empty()) return failure;
  store.SetInt("Gold", 40);
  store.SetInt("风暴", 1);
  store.DeleteKey("游侠");
  findings.Expect(log.size() == 1, "expected one log line for the failing saves, got " + std::to_string(log.size()));
  if (!log.empty()) {
    findings.Expect(log[0].find("could not save") != std::string::npos && log[0].find(c.systemMessage) != std::string::npos,
                    "the log line does not say why: " + log[0]);
  }
  findings.Expect(store.GetInt("Gold") == 40 && store.GetInt("风暴") == 1 && !store.HasKey("游侠"),
                  "the values in memory are not the game's: " + Dump(store.Entries()));
  findings.Expect(!fs::exists(engine::DurableFile::TemporaryOf(folder / "prefs.json")), "a failed write left its temporary file");

  // What a start now would find: the last good save, untouched, and no complaint about it.
  log.clear();
  findings.Expect(engine::KeyValueStore(folder).Entries() == saved, "the saved store changed on the failing disk");
  findings.Expect(log.empty(), "loading the kept save logged: " + (log.empty() ? "" : log[0]));
  findings.Expect(hadBackup && fs::exists(folder / "prefs.json.bak"), "the backup was lost");

  // Room again: the next write saves everything the game holds.
  if (std::string failure = c.unblock(mountPoint); !failure.empty()) return failure;
  store.SetInt("Gold", 41);
  const Entries expected = {{"Gold", 41}, {"风暴", 1}};
  findings.Expect(engine::KeyValueStore(folder).Entries() == expected,
                  "after the disk recovered the store holds " + Dump(engine::KeyValueStore(folder).Entries()));
  findings.Expect(log.empty(), "the recovered save logged: " + (log.empty() ? "" : log[0]));
  engine::Log::SetSink({});
  return findings.Text();
}

const DiskCase kDiskCases[] = {
    {"full disk", "No space left on device",
     [](const fs::path& mountPoint) {
       return FillDisk(mountPoint / "filler") > 0 ? std::string() : std::string("cannot fill the tmpfs");
     },
     [](const fs::path& mountPoint) {
       fs::remove(mountPoint / "filler");
       return std::string();
     }},
    {"read-only file system", "Read-only file system",
     [](const fs::path& mountPoint) { return PrivateMount::SetReadOnly(mountPoint, true); },
     [](const fs::path& mountPoint) { return PrivateMount::SetReadOnly(mountPoint, false); }},
};

TEST(FullDiskTest, AFailedWriteKeepsWhatWasSavedAndSaysSoOnce) {
  for (const DiskCase& c : kDiskCases) {
    SCOPED_TRACE(c.name);
    const PrivateMount::Result result =
        PrivateMount::Run(kTinyDisk, [&](const fs::path& mountPoint) { return FailedWriteKeepsTheSave(mountPoint, c); });
    if (result.outcome == PrivateMount::Outcome::kUnavailable)
      GTEST_SKIP() << "no private tmpfs can be made here (" << result.message << "); the " << c.name << " case is not run";
    EXPECT_EQ(result.outcome, PrivateMount::Outcome::kPassed) << result.message;
  }
}

}  // namespace
}  // namespace crash
