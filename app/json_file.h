#pragma once
// Writes what a run leaves behind (--dump, --report, --record) as pretty JSON, saying why when
// it cannot: "cannot write /nonexistent/d.json: No such file or directory".

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/data/json_document.h"

namespace app {

class JsonFile {
 public:
  // False with `error` when the file cannot be written, or when its text would be larger than
  // `maxBytes` (then nothing is written).
  static bool Write(const std::filesystem::path& file, const engine::Json& content, std::string& error,
                    std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());
  // The same, saying the error on standard error as "shardkeep: ...".
  static bool Write(const std::filesystem::path& file, const engine::Json& content);
};

}  // namespace app
