/*
 * Opens the running game's store a second time from its folder and turns each difference, newly
 * set-aside file and damage message into one line of text. The constructor records the damaged
 * files already there, so it has to run before the play that is to be judged. Problems leaves that
 * baseline as it is, so a later call names the same new file again.
 */
#include "soak/store_check.h"

#include <system_error>

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "game/stats/run_history.h"

namespace soak {
namespace {

constexpr std::string_view kDamagedMark = ".damaged-";
// Differences listed one by one before the rest are only counted.
constexpr std::size_t kListedDifferences = 5;

// An absent key becomes "missing", so it differs from a key stored as 0.
std::string Shown(const engine::KeyValueStore::EntryMap& entries, const std::string& key) {
  auto found = entries.find(key);
  return found == entries.end() ? std::string("missing") : std::to_string(found->second);
}

}  // namespace

// DamagedFiles reads folder_, so folder_ must stay declared before damagedBefore_ in the class.
StoreCheck::StoreCheck(std::filesystem::path folder) : folder_(std::move(folder)), damagedBefore_(DamagedFiles()) {}

std::set<std::filesystem::path> StoreCheck::DamagedFiles() const {
  std::set<std::filesystem::path> damaged;
  if (folder_.empty()) return damaged;
  std::error_code error;
  // A folder that cannot be opened gives an empty set instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
    if (entry.path().filename().string().find(kDamagedMark) != std::string::npos) damaged.insert(entry.path());
  return damaged;
}

std::vector<std::string> StoreCheck::Problems(const engine::KeyValueStore& live) const {
  std::vector<std::string> problems;
  const std::filesystem::path& folder = folder_;
  if (folder.empty()) return problems;
  if (live.Folder() != folder) {
    problems.push_back("the game keeps its store in " + live.Folder().string() + ", not in " + folder.string());
    return problems;
  }

  // Read as the game's next start reads them; the live game holds the folder, so these only
  // read, and say what they find damaged instead of setting it aside.
  std::vector<std::string> damage;
  // The sink writes into `damage`, so the previous sink must be back before that vector goes.
  engine::Log::Sink previous = engine::Log::SetSink([&](std::string_view line) {
    if (line.find(" is damaged") != std::string_view::npos) damage.emplace_back(line);
  });
  const engine::KeyValueStore reopened(folder);
  // Built only for what its loading logs.
  const game::RunHistory history(folder, false);
  engine::Log::SetSink(std::move(previous));

  // The union of both sides finds keys that only one of them has.
  std::set<std::string> keys;
  for (const auto& [key, value] : live.Entries()) keys.insert(key);
  for (const auto& [key, value] : reopened.Entries()) keys.insert(key);
  std::size_t differences = 0;
  for (const std::string& key : keys) {
    const std::string inGame = Shown(live.Entries(), key), onDisk = Shown(reopened.Entries(), key);
    if (inGame == onDisk) continue;
    // Counts past the limit too: 8 differences give 5 lines and "and 3 more keys differ".
    if (++differences <= kListedDifferences)
      problems.push_back((folder / "prefs.json").string() + ": \"" + key + "\" is " + onDisk + " when loaded again, " +
                         inGame + " in the game");
  }
  if (differences > kListedDifferences)
    problems.push_back("and " + std::to_string(differences - kListedDifferences) + " more keys differ");
  for (const std::filesystem::path& file : DamagedFiles())
    if (!damagedBefore_.contains(file)) problems.push_back(file.string() + ": set aside as damaged");
  for (const std::string& line : damage) problems.push_back("found damaged when loaded again: " + line);
  return problems;
}

}  // namespace soak
