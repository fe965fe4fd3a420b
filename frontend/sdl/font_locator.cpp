/*
 * Looks for each face by file name in a fixed list of folders, and asks fontconfig only when none
 * of them has it. Both routes give an empty path on failure, so a missing regular face shows up as
 * found() being false.
 */
#include "frontend/sdl/font_locator.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace frontend {
namespace {

constexpr std::array<std::string_view, 5> kFolders{
    "/usr/share/fonts/truetype/dejavu",  // Debian, Ubuntu
    "/usr/share/fonts/TTF",              // Arch
    "/usr/share/fonts/dejavu-sans-fonts",  // Fedora
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts",
};

std::filesystem::path InFolders(std::string_view file) {
  for (std::string_view folder : kFolders) {
    std::filesystem::path path = std::filesystem::path(folder) / file;
    // With an error code passed in, a missing or unreadable folder counts as no match instead of
    // throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

// The pattern lands between single quotes in a shell command, so it must not contain one itself.
std::filesystem::path FromFontconfig(const char* pattern) {
  std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string output;
  std::array<char, 256> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), n);
  std::error_code error;
  // fc-match answers with its closest match, which may have another format, so only an existing
  // .ttf file is accepted.
  if (output.empty() || !output.ends_with(".ttf") || !std::filesystem::is_regular_file(output, error)) return {};
  return output;
}

std::filesystem::path Locate(std::string_view file, const char* pattern) {
  std::filesystem::path path = InFolders(file);
  return path.empty() ? FromFontconfig(pattern) : path;
}

}  // namespace

FontFiles FontLocator::Find() {
  FontFiles files;
  files.regular = Locate("DejaVuSans.ttf", "DejaVu Sans:style=Book");
  files.bold = Locate("DejaVuSans-Bold.ttf", "DejaVu Sans:style=Bold");
  if (files.bold.empty()) files.bold = files.regular;
  return files;
}

}  // namespace frontend
