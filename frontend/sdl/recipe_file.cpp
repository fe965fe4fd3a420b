/*
 * Builds one JSON text out of a main file and the JSON files of the folder beside it.
 * ReadWithParts reads the main file, lists the parts, and merges them entry by entry into the
 * parsed main object, with a map of origins deciding who owns a name. The main file is entered
 * first and the parts follow in path order, so the first holder of a name keeps it.
 */
#include "frontend/sdl/recipe_file.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace frontend {

std::optional<std::string> RecipeFile::Read(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file);
  if (!in) {
    errors.push_back("cannot read " + file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

using nlohmann::json;

// Sorting matters because directory order is unspecified: without it, which of two parts wins a
// shared name could differ between machines. A missing folder gives an empty list.
std::vector<std::filesystem::path> PartsBeside(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> parts;
  std::filesystem::path folder = file.parent_path() / file.stem();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return parts;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") parts.push_back(entry.path());
  std::sort(parts.begin(), parts.end());
  return parts;
}

}  // namespace

std::optional<std::string> RecipeFile::ReadWithParts(const std::filesystem::path& file,
                                                     std::vector<std::string>& errors) {
  std::optional<std::string> text = Read(file, errors);
  const std::vector<std::filesystem::path> parts = PartsBeside(file);
  if (!text || parts.empty()) return text;
  // The last two arguments turn exceptions off and allow comments, so a syntax error gives a
  // discarded value rather than a throw.
  json merged = json::parse(*text, nullptr, false, true);
  if (merged.is_discarded() || !merged.is_object()) return text;  // the book's parser says why
  // Which file each entry came from, for the message about a name given twice.
  std::map<std::string, std::string> origin;
  // The section is part of the key, as in "sprites/slime", so a sprite and a sound may share a
  // name.
  for (const auto& [section, entries] : merged.items())
    if (entries.is_object())
      for (const auto& item : entries.items()) origin[section + "/" + item.key()] = file.filename().string();
  for (const std::filesystem::path& part : parts) {
    std::optional<std::string> partText = Read(part, errors);
    if (!partText) continue;
    json extra = json::parse(*partText, nullptr, false, true);
    if (extra.is_discarded() || !extra.is_object()) {
      errors.push_back(part.string() + ": not a JSON object");
      continue;
    }
    for (const auto& [section, entries] : extra.items()) {
      if (!entries.is_object()) {
        errors.push_back(part.string() + ": '" + section + "' must be an object of named entries");
        continue;
      }
      // A section new to the merged object comes back from operator[] as null and must become an
      // object before entries go in.
      json& into = merged[section];
      if (!into.is_object()) into = json::object();
      for (const auto& item : entries.items()) {
        auto [where, fresh] = origin.emplace(section + "/" + item.key(), part.filename().string());
        if (!fresh) {
          errors.push_back(part.string() + ": " + section + " '" + item.key() + "' is also in " + where->second);
          continue;
        }
        into[item.key()] = item.value();
      }
    }
  }
  return merged.dump();
}

}  // namespace frontend
