/*
 * Keeps the best attempt of one date in a JSON file named after that date. Construction loads the
 * file, Offer replaces the best and saves it, and a successful save prunes older days. A file that
 * cannot be used is moved aside. Without a folder, a well-formed date or a successful move, saving
 * stays off and the best lives in memory only.
 */
#include "game/stats/daily_best.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/core/durable_file.h"
#include "engine/core/log.h"

namespace game {

namespace {
constexpr std::string_view kLogPrefix = "DailyBest: ";
constexpr int kFormat = 1;
constexpr std::string_view kExtension = ".json";

// "2026-12-24": the only file names the folder's days have.
bool IsDate(std::string_view text) {
  // Checks the shape, not the calendar. The length comes first, so that indexes 4 and 7 exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  return true;
}
}  // namespace

// The file is the recording itself, so that --replay plays it, with what it is about beside.
engine::Json DailyAttempt::ToJson() const {
  // Works on a copy, so the attempt's own recording does not gain the "about" entry.
  engine::Json file = recording;
  file["about"] = engine::Json{{"format", kFormat}, {"date", date}, {"seconds", seconds}, {"score", score}, {"level", level}};
  return file;
}

// Every key and type is checked before it is read, so an unfit file gives nullopt. Beyond "about",
// the recording must have an events array, a dataVersion string and a start object.
std::optional<DailyAttempt> DailyAttempt::FromJson(const engine::Json& file) {
  if (!file.is_object() || !file.contains("about") || !file.contains("events") || !file["events"].is_array() ||
      !file.contains("dataVersion") || !file["dataVersion"].is_string() || !file.contains("start") || !file["start"].is_object())
    return std::nullopt;
  const engine::Json& about = file["about"];
  if (!about.is_object() || !about.contains("date") || !about["date"].is_string()) return std::nullopt;
  for (const char* number : {"seconds", "score", "level"})
    if (!about.contains(number) || !about[number].is_number()) return std::nullopt;
  engine::Json recording = file;
  // Undoes what ToJson added, so a loaded recording equals the one that was saved.
  recording.erase("about");
  return DailyAttempt{about["date"].get<std::string>(), about["seconds"].get<float>(), about["score"].get<std::int32_t>(),
                      about["level"].get<std::int32_t>(), std::move(recording)};
}

// Longer survival wins and the score only breaks ties: 300 s with 10 points beats 299 s with 500.
// Equal attempts are not better, so the earlier one stays.
bool DailyAttempt::Better(const DailyAttempt& a, const DailyAttempt& b) {
  if (a.seconds != b.seconds) return a.seconds > b.seconds;
  return a.score > b.score;
}

// An empty store folder leaves folder_ empty instead of a relative kFolder path, and Load then
// turns saving off.
DailyBest::DailyBest(std::filesystem::path storeFolder, std::string date)
    : folder_(storeFolder.empty() ? std::filesystem::path() : storeFolder / kFolder), date_(std::move(date)) {
  Load();
}

std::filesystem::path DailyBest::File() const { return folder_ / (date_ + std::string(kExtension)); }

void DailyBest::Load() {
  if (folder_.empty() || !IsDate(date_)) {
    savingEnabled_ = false;
    return;
  }
  engine::DurableFile::RemoveTemporaries(File());
  const engine::DurableFile::Contents file = engine::DurableFile::Read(File(), kMaxFileBytes);
  // No file is the normal case for a day without an attempt, so nothing is logged.
  if (file.missing) return;
  std::string problem = file.problem;
  if (problem.empty()) {
    try {
      best_ = DailyAttempt::FromJson(engine::Json::parse(file.bytes));
      if (!best_) problem = "not a daily attempt";
      else if (best_->date != date_) problem = "an attempt of " + best_->date + ", not of " + date_;
    } catch (const engine::Json::exception&) {
      problem = "not valid JSON";
    }
  }
  if (problem.empty()) return;
  // best_ may already hold an attempt of another date, so it is cleared before the file is moved.
  best_.reset();
  SetAside(problem);
}

void DailyBest::SetAside(const std::string& problem) {
  const std::string what = std::string(kLogPrefix) + File().string() + " is damaged (" + problem + ")";
  std::filesystem::path aside;
  if (const std::string error = engine::DurableFile::SetAside(File(), aside); !error.empty()) {
    // The damaged file is still in place, and turning saving off keeps Save from overwriting it.
    savingEnabled_ = false;
    engine::Log::Write(what + " and could not be moved aside (" + error + "); today's best is kept in memory only");
    return;
  }
  engine::Log::Write(what + "; moved it to " + aside.string() + "; the day starts without a best attempt");
}

// The first attempt of the day is accepted whatever its result. The return value tells whether the
// attempt became the best, not whether it was saved.
bool DailyBest::Offer(const DailyAttempt& attempt) {
  if (best_ && !DailyAttempt::Better(attempt, *best_)) return false;
  best_ = attempt;
  // Load rejects a file whose date differs from its name, so the attempt takes this day's date.
  best_->date = date_;
  Save();
  return true;
}

void DailyBest::Save() {
  if (!savingEnabled_) return;
  // The replace handler puts a substitute character for invalid UTF-8, where the default would
  // throw.
  const std::string failure =
      engine::DurableFile::Write(File(), best_->ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n");
  // Saving stays enabled after a failure, so the next better attempt tries again. Pruning is
  // skipped, so old days go only after a new one is stored.
  if (!failure.empty()) {
    engine::Log::Write(std::string(kLogPrefix) + "could not save " + File().string() + " (" + failure + "); today's best is kept in memory only");
    return;
  }
  PruneOlderDays();
}

// The days are the file names; the latest few stay, with their backups.
void DailyBest::PruneOlderDays() const {
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code error;
  std::vector<std::string> days;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::filesystem::path name = entry.path().filename();
    if (name.extension() == kExtension && IsDate(name.stem().string())) days.push_back(name.stem().string());
  }
  if (days.size() <= kDaysKept) return;
  // Year, month and day have fixed widths, so text order is time order and the oldest days come
  // first.
  std::sort(days.begin(), days.end());
  // Adding on the left avoids an unsigned subtraction. If kDaysKept were 7, nine days would give
  // up indexes 0 and 1.
  for (std::size_t i = 0; i + kDaysKept < days.size(); ++i) {
    if (days[i] == date_) continue;  // a clock set back: today's best stays all the same
    const std::filesystem::path file = folder_ / (days[i] + std::string(kExtension));
    std::filesystem::remove(file, error);
    std::filesystem::remove(engine::DurableFile::BackupOf(file), error);
  }
}

}  // namespace game
