#pragma once
// Writes an RGBA picture as a PNG file (8-bit RGBA, zlib-compressed).

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/sdl/rgba_image.h"

namespace frontend {

class PngWriter {
 public:
  // The whole file's bytes.
  static std::vector<unsigned char> Encode(const RgbaImage& image);
  // False with `error` set when the file cannot be written.
  static bool Write(const RgbaImage& image, const std::filesystem::path& path, std::string& error);
};

}  // namespace frontend
