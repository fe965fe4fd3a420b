#pragma once
// Reads a recipe file of the data folder (sprites.json, sounds.json) and parses it with the
// book's own parser, naming the file in front of each problem the parser finds. The recipes may
// be spread over a folder named after the file (sprites/*.json beside sprites.json): each part
// adds its entries to the file's sections ("sprites", "bursts", "palette", "sounds"); a name
// given in two files is a problem.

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
  // The file's text with its folder's parts merged in.
  static std::optional<std::string> ReadWithParts(const std::filesystem::path& file, std::vector<std::string>& errors);

  template <class Book>
  static Book Load(const std::filesystem::path& file, std::vector<std::string>& errors,
                   Book (*parse)(std::string_view, std::vector<std::string>&)) {
    std::optional<std::string> text = ReadWithParts(file, errors);
    if (!text) return {};
    std::size_t before = errors.size();
    Book book = parse(*text, errors);
    for (std::size_t i = before; i < errors.size(); ++i) errors[i] = file.string() + ": " + errors[i];
    return book;
  }
};

}  // namespace frontend
