#pragma once
// A short, stable fingerprint of a run's final dump (--dump): two runs that played alike have
// the same digest in every build, and any change to what was played changes it. What real time
// decides is left out: whether a sound is still playing (the window's mixer runs on the sound
// card's clock) and the local date the game shows or files runs under.

#include <string>

#include "engine/data/json_document.h"

namespace app {

class DumpDigest {
 public:
  // 16 hexadecimal digits (FNV-1a, 64 bits, over the dump's compact text without the fields
  // above).
  static std::string Of(const engine::Json& dump);
  // The dump as the digest reads it.
  static engine::Json WithoutRealTime(const engine::Json& dump);
};

}  // namespace app
