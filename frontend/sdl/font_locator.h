#pragma once
// Finds the game's TrueType fonts on the system: DejaVu Sans (Debian's fonts-dejavu-core), in
// the usual folders of the common distributions, else through fontconfig's fc-match.

#include <filesystem>

namespace frontend {

struct FontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;  // the regular face when no bold one is found
  bool found() const { return !regular.empty(); }
};

class FontLocator {
 public:
  static FontFiles Find();
};

}  // namespace frontend
