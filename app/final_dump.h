#pragma once
// What a run leaves when it ends, as the command line asks: the dump written to --dump, and its
// digest (DumpDigest) printed for --digest. The headless run and the window share it.

#include "app/run_options.h"
#include "engine/data/json_document.h"

namespace app {

class FinalDump {
 public:
  // False after a message on standard error when the dump cannot be written.
  static bool Leave(const RunOptions& options, const engine::Json& dump);
};

}  // namespace app
