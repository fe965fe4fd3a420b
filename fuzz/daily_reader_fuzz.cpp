// libFuzzer target for the daily best's reader: the input is `daily/2026-12-24.json`, beside a
// whole backup. The day's best loads (from the backup when the input is damaged), its panel text
// and file contents are made again, and a better attempt is offered and saved.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/save_folder_fixture.h"
#include "game/stats/daily_best.h"
#include "game/stats/daily_panel.h"

namespace {
constexpr std::string_view kDate = "2026-12-24";
constexpr std::string_view kBackup =
    R"({"dataVersion": "1", "start": {"scene": "game"}, "events": [{"t": 0.5, "key": "W"}],)"
    R"( "about": {"format": 1, "date": "2026-12-24", "seconds": 30.5, "score": 12, "level": 2}})";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = fuzz::SaveFolderFixture::Fresh();
  const std::filesystem::path file = folder / "daily" / (std::string(kDate) + ".json");
  fuzz::SaveFolderFixture::Write(file, std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::SaveFolderFixture::Write(file.string() + ".bak", kBackup);
  game::DailyBest best(folder, std::string(kDate));
  (void)game::DailyPanel::BestText(best.best());
  if (best.best()) (void)best.best()->ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  game::DailyAttempt better{std::string(kDate), 1e5f, 1, 1, engine::Json::object()};
  best.Offer(better);
  return 0;
}
