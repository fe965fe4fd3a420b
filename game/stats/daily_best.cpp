/*
 * Loads one day's best attempt when a DailyBest is built, compares offers with it and writes a
 * better one back. The constructor settles the path and whether writing is allowed, then file_
 * hands the text to Read, which fills best_ only with a valid attempt of the same date. Offer
 * changes best_ in memory first, and Save then writes it out. On disk the recording's own keys
 * stay at the top level and the figures go under "about", which FromJson takes out again.
 */
#include "game/stats/daily_best.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/core/durable_file.h"
#include "engine/core/json_nesting.h"
#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "game/stats/record_bounds.h"

namespace game {

namespace {
constexpr std::string_view kLogPrefix = "DailyBest: ";
constexpr int kFormat = 1;
constexpr std::string_view kExtension = ".json";

// "2026-12-24": the only file names the folder's days have.
bool IsDate(std::string_view text) {
  // The shape alone is checked, not the calendar. Fixed width with leading zeros is what lets
  // PruneOlderDays sort the days as text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  return true;
}
}  // namespace

// The file is the recording itself, so that --replay plays it, with what it is about beside.
engine::Json DailyAttempt::ToJson() const {
  engine::Json file = recording;
  file["about"] = engine::Json{{"format", kFormat}, {"date", date}, {"seconds", seconds}, {"score", score}, {"level", level}};
  return file;
}

std::optional<DailyAttempt> DailyAttempt::FromJson(const engine::Json& file) {
  // Presence and type are tested before any part is read, since indexing a const Json with a
  // missing key is undefined.
  if (!file.is_object() || !file.contains("about") || !file.contains("events") || !file["events"].is_array() ||
      !file.contains("dataVersion") || !file["dataVersion"].is_string() || !file.contains("start") || !file["start"].is_object())
    return std::nullopt;
  const engine::Json& about = file["about"];
  if (!about.is_object() || !about.contains("date") || !about["date"].is_string()) return std::nullopt;
  for (const char* number : {"seconds", "score", "level"})
    if (!about.contains(number)) return std::nullopt;
  DailyAttempt attempt{about["date"].get<std::string>(), 0, 0, 0, {}};
  if (!RecordBounds::ReadSeconds(about["seconds"], attempt.seconds) || !RecordBounds::ReadCount(about["score"], attempt.score) ||
      !RecordBounds::ReadCount(about["level"], attempt.level))
    return std::nullopt;
  if (engine::JsonNesting::DepthOf(file) > engine::JsonNesting::kMaxDepth) return std::nullopt;
  attempt.recording = file;
  attempt.recording.erase("about");
  return attempt;
}

// A full tie gives false, so Offer keeps the attempt it already holds. 250 s with score 901 beats
// 250 s with 900, and 251 s beats both whatever its score.
bool DailyAttempt::Better(const DailyAttempt& a, const DailyAttempt& b) {
  if (a.seconds != b.seconds) return a.seconds > b.seconds;
  return a.score > b.score;
}

// folder_ and date_ are declared before file_, so they are set by the time its path and write flag
// are worked out from them. An empty store folder must stay empty, as joining it with kFolder
// would give a path in the working directory. FolderIsOurs runs only when `writes` is true, so a
// read-only store does not log its message.
DailyBest::DailyBest(std::filesystem::path storeFolder, std::string date, bool writes)
    : folder_(storeFolder.empty() ? std::filesystem::path() : storeFolder / kFolder),
      date_(std::move(date)),
      file_(folder_.empty() || !IsDate(date_) ? std::filesystem::path() : File(), kMaxFileBytes, writes && FolderIsOurs(), "DailyBest",
            "today's best is kept in memory only") {
  file_.Load([this](std::string_view text) { return Read(text); }, "the day starts without a best attempt");
}

DailyBest DailyBest::Of(const engine::KeyValueStore& store, std::string date) {
  return DailyBest(store.Folder(), std::move(date), store.writesToDisk());
}

std::filesystem::path DailyBest::File() const { return folder_ / (date_ + std::string(kExtension)); }

bool DailyBest::FolderIsOurs() const {
  if (folder_.empty()) return true;
  std::error_code error;
  // symlink_status looks at the link itself, not its target, so even a link to a real directory is
  // refused. A status that could not be read is refused as well.
  const std::filesystem::file_status status = std::filesystem::symlink_status(folder_, error);
  if (status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::directory) return true;
  engine::Log::Write(std::string(kLogPrefix) + folder_.string() + " is not a folder of its own (a link or a file); today's best is kept in memory only");
  return false;
}

std::string DailyBest::Read(std::string_view text) {
  best_.reset();
  // Checked on the raw text, before the parser builds any nested values from it.
  if (std::string tooDeep = engine::JsonNesting::Problem(text); !tooDeep.empty()) return tooDeep;
  std::string problem;
  try {
    best_ = DailyAttempt::FromJson(engine::Json::parse(text));
    if (!best_) problem = "not a daily attempt";
    else if (best_->date != date_) problem = "an attempt of " + best_->date + ", not of " + date_;
  } catch (const engine::Json::exception&) {
    problem = "not valid JSON";
  }
  // An attempt of another day is already in best_ at this point and has to go, or it would stand
  // as this day's best.
  if (!problem.empty()) best_.reset();
  return problem;
}

// True means the attempt is now held, not that it reached the disk: best_ changes even when
// nothing is written or the save fails.
bool DailyBest::Offer(const DailyAttempt& attempt) {
  if (best_ && !DailyAttempt::Better(attempt, *best_)) return false;
  best_ = attempt;
  // Read refuses a file whose date differs from date_, so the attempt takes this day's date before
  // it is saved.
  best_->date = date_;
  Save();
  return true;
}

void DailyBest::Save() {
  // Older days are pruned only after a successful save. The replace handler swaps invalid UTF-8
  // for a replacement character where dump would otherwise throw.
  if (file_.writes() && file_.Save(best_->ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n"))
    PruneOlderDays();
}

// The days are the file names; the latest few stay, with their backups. The folder is opened
// without following a link, and only regular files in it are removed.
void DailyBest::PruneOlderDays() const {
  const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  DIR* listing = ::fdopendir(folder);
  // The listing owns the descriptor only once fdopendir succeeds; until then it has to be closed
  // here.
  if (!listing) {
    ::close(folder);
    return;
  }
  std::vector<std::string> days;
  while (const dirent* entry = ::readdir(listing)) {
    const std::filesystem::path name = entry->d_name;
    if (name.extension() == kExtension && IsDate(name.stem().string())) days.push_back(name.stem().string());
  }
  if (days.size() > kDaysKept) {
    // Text order is date order here, so the oldest days come first. With 9 days the loop takes the
    // first 2 and leaves 7; if date_ is one of those 2, it is skipped and 8 remain.
    std::sort(days.begin(), days.end());
    for (std::size_t i = 0; i + kDaysKept < days.size(); ++i) {
      if (days[i] == date_) continue;  // a clock set back: today's best stays all the same
      const std::string file = days[i] + std::string(kExtension);
      for (const std::string& name : {file, engine::DurableFile::BackupOf(file).string()}) {
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
          ::unlinkat(folder, name.c_str(), 0);
      }
    }
  }
  ::closedir(listing);  // closes the folder too
}

}  // namespace game
