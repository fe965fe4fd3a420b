#pragma once
// A scratch save folder for the save readers' fuzz targets: emptied before every input, in
// memory (/dev/shm) where there is one, and with the diagnostic log silenced.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

class SaveFolderFixture {
 public:
  // An empty folder for this input.
  static const std::filesystem::path& Fresh() {
    static const std::filesystem::path folder = [] {
      engine::Log::SetSink([](std::string_view) {});
      const std::filesystem::path shm = "/dev/shm";
      const std::filesystem::path root = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
      return root / ("shardkeep-fuzz-" + std::to_string(::getpid()));
    }();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    return folder;
  }

  static void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary) << bytes;
  }
};

}  // namespace fuzz
