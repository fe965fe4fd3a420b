// libFuzzer target for the run history's reader: the input is `history.json`, beside a whole
// backup. The history loads (from the backup when the input is damaged), its panel texts are
// made as the game shows them, and a run is added and saved.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/save_folder_fixture.h"
#include "game/stats/history_panel.h"
#include "game/stats/run_history.h"

namespace {
constexpr std::string_view kBackup =
    R"({"format": 1, "runs": [{"date": "2026-12-24", "character": "游侠", "seconds": 61.5, "level": 3, "score": 587,)"
    R"( "cause": "gave up"}], "best": {}})";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = fuzz::SaveFolderFixture::Fresh();
  fuzz::SaveFolderFixture::Write(folder / "history.json", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::SaveFolderFixture::Write(folder / "history.json.bak", kBackup);
  game::RunHistory history(folder);
  (void)game::HistoryPanel::BestText(history);
  (void)game::HistoryPanel::RecentText(history);
  history.Add({"2026-12-25", "风暴", 12.25f, 2, 40, "crystal destroyed"});
  return 0;
}
