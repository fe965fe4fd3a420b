#include "app/final_dump.h"

#include <fstream>
#include <iostream>

#include "app/dump_digest.h"
#include "engine/data/json_text.h"

namespace app {

bool FinalDump::Leave(const RunOptions& options, const engine::Json& dump) {
  if (options.digest) std::cout << "digest " << DumpDigest::Of(dump) << std::endl;
  return !options.dump || Write(*options.dump, dump);
}

bool FinalDump::Write(const std::filesystem::path& file, const engine::Json& content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << engine::PrettyJson(content) << '\n';
  out.close();
  if (!out) std::cerr << "shardkeep: cannot write " << file.string() << '\n';
  return static_cast<bool>(out);
}

}  // namespace app
