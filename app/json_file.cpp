/*
 * Turns a JSON value into text in memory, checks its size, then writes it in one go, so that an
 * over-long text is refused before the target is opened and an earlier file there stays whole.
 */
#include "app/json_file.h"

#include <cerrno>
#include <fstream>
#include <iostream>
#include <system_error>

#include "engine/data/json_text.h"

namespace app {
namespace {

std::string Reason() { return std::error_code(errno, std::generic_category()).message(); }

}  // namespace

bool JsonFile::Write(const std::filesystem::path& file, const engine::Json& content, std::string& error,
                     std::uintmax_t maxBytes) {
  const std::string text = engine::PrettyJson(content) + '\n';
  if (text.size() > maxBytes) {
    error = "not writing " + file.string() + ": it would hold " + std::to_string(text.size() >> 20) +
            " MiB, more than the " + std::to_string(maxBytes >> 20) + " MiB the game reads back";
    return false;
  }
  // Cleared so that a code left by some earlier call is not given as the reason for this failure.
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + file.string() + ": " + Reason();
    return false;
  }
  out << text;
  // Closing flushes what is still buffered, so a full disk shows in the check below instead of
  // passing unnoticed in the destructor.
  out.close();
  if (!out) {
    error = "cannot write " + file.string() + (errno != 0 ? ": " + Reason() : std::string());
    return false;
  }
  return true;
}

bool JsonFile::Write(const std::filesystem::path& file, const engine::Json& content) {
  std::string error;
  if (Write(file, content, error)) return true;
  std::cerr << "shardkeep: " << error << '\n';
  return false;
}

}  // namespace app
