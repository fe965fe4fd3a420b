/*
 * Gathers the JSON documents of a main file and its parts and serves named entries from them, each
 * tied to the document it came from. Read or FromText passes each text through Add, which parses
 * it, checks its top-level keys and stores it; Top and Section then look values up in the stored
 * documents. The main document is kept at the front and hasMain_ tells whether it is there, which
 * the lookups rely on.
 */
#include "frontend/sdl/recipe_source.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/data/name_suggestion.h"

namespace frontend {
namespace {

// For "data/sprites.json" the folder is "data/sprites". The sorted order becomes the order of the
// documents, and so decides which part keeps a name that two of them define.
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

// On failure `text` keeps its old content, so a caller must check the result before using it.
bool ReadText(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

// Two names come out as "sprites", "bursts", each in its own quotes.
std::string Listed(std::span<const std::string_view> names) {
  std::string text;
  for (std::string_view name : names) text += (text.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  return text;
}

}  // namespace

RecipeSource RecipeSource::Read(const std::filesystem::path& file, std::span<const std::string_view> sections,
                                std::span<const std::string_view> mainOnly, std::vector<std::string>& errors) {
  RecipeSource source;
  std::string text;
  // A main file that can't be read doesn't end the work: the parts are still added, so their
  // problems are reported in the same run.
  if (ReadText(file, text)) source.Add(file.string(), text, true, sections, mainOnly, errors);
  else errors.push_back("cannot read " + file.string());
  for (const std::filesystem::path& part : PartsBeside(file)) {
    if (ReadText(part, text)) source.Add(part.string(), text, false, sections, mainOnly, errors);
    else errors.push_back("cannot read " + part.string());
  }
  return source;
}

RecipeSource RecipeSource::FromText(std::string file, std::string_view text,
                                    std::span<const std::string_view> sections,
                                    std::span<const std::string_view> mainOnly, std::vector<std::string>& errors) {
  RecipeSource source;
  source.Add(std::move(file), text, true, sections, mainOnly, errors);
  return source;
}

void RecipeSource::Add(std::string file, std::string_view text, bool main,
                       std::span<const std::string_view> sections,
                       std::span<const std::string_view> mainOnly, std::vector<std::string>& errors) {
  auto document = std::make_unique<engine::JsonDocument>(std::move(file), text);
  if (!document->ok()) {
    errors.push_back(document->error()->Format());
    return;
  }
  const Json& root = document->root();
  if (!root.is_object()) {
    errors.push_back(Where(*document, root) + ": expected an object of " + Listed(sections));
    return;
  }
  std::vector<std::string> allowed(sections.begin(), sections.end());
  if (main) allowed.insert(allowed.end(), mainOnly.begin(), mainOnly.end());
  // A key that isn't allowed is reported, but the document is still kept, so its valid sections
  // remain usable.
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
    // This can only be true for a part, since the main file's allowed list already holds these
    // keys. It tells a key in the wrong file from a misspelt one.
    bool mainKey = std::find(mainOnly.begin(), mainOnly.end(), it.key()) != mainOnly.end();
    std::string suggestion = engine::ClosestName(it.key(), allowed);
    errors.push_back(Where(*document, *it) + ": " +
                     (mainKey ? "\"" + it.key() + "\" is set in the main file only"
                              : "unknown key \"" + it.key() + "\"" +
                                    (suggestion.empty() ? "" : "; did you mean \"" + suggestion + "\"?")));
  }
  if (main) hasMain_ = true;
  // Each document sits behind its own pointer, so inserting at the front moves the pointers but
  // not the documents, and addresses into them stay valid.
  documents_.insert(main ? documents_.begin() : documents_.end(), std::move(document));
}

const Json* RecipeSource::Top(std::string_view key) const {
  // When the main file failed, the front document may be a part, or there may be none at all, so
  // front() may be used only after this check.
  if (!hasMain_) return nullptr;
  const Json& root = documents_.front()->root();
  auto it = root.find(key);
  return it == root.end() ? nullptr : &*it;
}

// The entries point into documents owned by this object and must not outlive it. A second call for
// the same section reports its problems again.
std::vector<RecipeSource::Entry> RecipeSource::Section(std::string_view section, std::vector<std::string>& errors) const {
  std::vector<Entry> entries;
  std::map<std::string, std::string, std::less<>> origin;  // name → "file:line"
  for (const auto& document : documents_) {
    const Json& root = document->root();
    auto it = root.find(section);
    if (it == root.end()) continue;
    if (!it->is_object()) {
      errors.push_back(Where(*document, *it) + ": \"" + std::string(section) + "\" must be an object of named entries");
      continue;
    }
    for (auto item = it->begin(); item != it->end(); ++item) {
      // emplace leaves an existing name alone, so `where` then gives the place of the first
      // definition, which is the one that is kept.
      auto [where, fresh] = origin.emplace(item.key(), Where(*document, *item));
      if (!fresh) {
        errors.push_back(Where(*document, *item) + ": " + std::string(section) + " '" + item.key() + "' is also in " +
                         where->second);
        continue;
      }
      entries.push_back({item.key(), &*item, document.get()});
    }
  }
  return entries;
}

// LineOf gives 0 for a value it can't place. With no line from the fallback either, the result is
// the bare file name.
std::string RecipeSource::Where(const engine::JsonDocument& document, const Json& at, const Json* fallback) {
  int line = document.LineOf(at);
  if (line == 0 && fallback) line = document.LineOf(*fallback);
  return line > 0 ? document.file() + ":" + std::to_string(line) : document.file();
}

}  // namespace frontend
