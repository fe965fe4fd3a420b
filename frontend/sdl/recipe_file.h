#pragma once
// Reads a recipe file of the data folder (sprites.json, sounds.json) and parses it with the
// book's own parser, naming the file in front of each problem the parser finds.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

class RecipeFile {
 public:
  // The file's text, or nothing after "cannot read FILE" in `errors`.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::vector<std::string>& errors);

  template <class Book>
  static Book Load(const std::filesystem::path& file, std::vector<std::string>& errors,
                   Book (*parse)(std::string_view, std::vector<std::string>&)) {
    std::optional<std::string> text = Read(file, errors);
    if (!text) return {};
    std::size_t before = errors.size();
    Book book = parse(*text, errors);
    for (std::size_t i = before; i < errors.size(); ++i) errors[i] = file.string() + ": " + errors[i];
    return book;
  }
};

}  // namespace frontend
