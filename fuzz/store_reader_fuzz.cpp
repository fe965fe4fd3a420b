// libFuzzer target for the store's reader: the input is `prefs.json`, beside a whole backup, as a
// start would find them. The store loads (repairing from the backup when the input is damaged),
// is read, and writes once more.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/key_value_store.h"
#include "fuzz/save_folder_fixture.h"

namespace {
constexpr std::string_view kBackup = R"({"Gold": 587, "游侠": 1, "volume.music": 80})";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = fuzz::SaveFolderFixture::Fresh();
  fuzz::SaveFolderFixture::Write(folder / "prefs.json", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::SaveFolderFixture::Write(folder / "prefs.json.bak", kBackup);
  engine::KeyValueStore store(folder);
  long long sum = 0;
  for (const auto& [key, value] : store.Entries()) sum += value + static_cast<long long>(key.size());
  store.SetInt("Gold", static_cast<int>(sum & 0xFFFF));
  return 0;
}
