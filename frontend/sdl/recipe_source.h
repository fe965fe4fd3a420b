#pragma once
// A recipe file of the data folder (sprites.json, sounds.json) with its parts: the recipes may be
// spread over a folder named after the file (sprites/*.json beside sprites.json), each part
// adding named entries to the file's sections ("sprites", "bursts", "palette", "sounds"). Every
// file is parsed on its own, keeping the line of each value, so that a problem names the file
// and line it comes from: "data/sprites/enemies.json:12: sprite 'slime': unknown shape 'blub'".

#include <filesystem>
#include <span>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_document.h"

namespace frontend {

using engine::Json;

class RecipeSource {
 public:
  // An entry of a section, in the file it comes from.
  struct Entry {
    std::string name;
    const Json* value;
    const engine::JsonDocument* document;
  };

  // The file and its parts; a file that can't be read or parsed is a problem, the rest is kept.
  // `sections`: the keys a file may hold; `mainOnly`: those only the main file may set.
  static RecipeSource Read(const std::filesystem::path& file, std::span<const std::string_view> sections,
                           std::span<const std::string_view> mainOnly, std::vector<std::string>& errors);
  // One text standing for the file, named `file` in problems.
  static RecipeSource FromText(std::string file, std::string_view text, std::span<const std::string_view> sections,
                               std::span<const std::string_view> mainOnly, std::vector<std::string>& errors);

  // The main file's document; null when it could not be read.
  const engine::JsonDocument* main() const { return hasMain_ ? documents_.front().get() : nullptr; }
  // A value of the main file's top level; null when it is not there.
  const Json* Top(std::string_view key) const;
  // The named entries of a section over all files, main file first; a name given twice, or a
  // section that is not an object of named entries, is a problem.
  std::vector<Entry> Section(std::string_view section, std::vector<std::string>& errors) const;

  // "file:line" of a value of `document`; the line of `fallback` for a value from elsewhere.
  static std::string Where(const engine::JsonDocument& document, const Json& at, const Json* fallback = nullptr);

 private:
  void Add(std::string file, std::string_view text, bool main, std::span<const std::string_view> sections,
           std::span<const std::string_view> mainOnly, std::vector<std::string>& errors);

  std::vector<std::unique_ptr<engine::JsonDocument>> documents_;  // the main file first, when readable
  bool hasMain_ = false;
};

}  // namespace frontend
