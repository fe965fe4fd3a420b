/*
 * Prints the digest before writing the dump file, so a failed write still leaves the digest on
 * standard output.
 */
#include "app/final_dump.h"

#include <iostream>

#include "app/dump_digest.h"
#include "app/json_file.h"

namespace app {

bool FinalDump::Leave(const RunOptions& options, const engine::Json& dump) {
  if (options.digest) std::cout << "digest " << DumpDigest::Of(dump) << std::endl;
  return !options.dump || JsonFile::Write(*options.dump, dump);
}

}  // namespace app
