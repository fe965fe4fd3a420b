/*
 * Reads a data folder into parsed documents and collects problems instead of stopping at the
 * first. ReadFolder finds the files, ReadFile fetches each text, and AddScene, AddTemplate or
 * SetLayers takes it in; these three can also be called directly with texts from elsewhere. Each
 * of them fingerprints its text before parsing it, so even a file that is then refused counts in
 * Version. Scenes are kept sorted by index and refused on a clash, while a template added again
 * under the same name replaces the earlier one.
 */
#include "engine/data/data_catalog.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/fnv_hash.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The JSON files of a folder, in name order so that problems come out the same every time.
std::vector<fs::path> JsonFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // A folder that cannot be opened sets the error and gives an empty list instead of throwing.
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The same, in the folder's subfolders too (symbolic links to folders are not followed).
std::vector<fs::path> JsonFilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // An error while walking ends the loop, and the files found until then are still returned.
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error))
    if (it->is_regular_file(error) && it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string NameOf(const fs::path& file) {
  // In C++20 u8string() gives char8_t characters, which a std::string does not take directly, so
  // the UTF-8 bytes are copied over one by one.
  auto stem = file.stem().u8string();
  return std::string(stem.begin(), stem.end());
}

std::string FileName(const fs::path& file) {
  auto text = file.u8string();
  return std::string(text.begin(), text.end());
}
}  // namespace

// The text is assigned only on success; each failure adds one problem and leaves it untouched. The
// kind of file is checked before opening, because opening a FIFO for reading would wait until
// something writes to it.
bool DataCatalog::ReadFile(const fs::path& path, std::string& text, ProblemList& problems, std::uintmax_t maxBytes) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) {
    problems.Add({.file = FileName(path), .message = "cannot read the file: " + error.message()});
    return false;
  }
  if (!fs::is_regular_file(status)) {
    problems.Add({.file = FileName(path),
                  .message = fs::is_directory(status)
                                 ? "cannot read the file: it is a folder"
                                 : "cannot read the file: it is not a regular file (a FIFO or a device)"});
    return false;
  }
  auto size = fs::file_size(path, error);
  if (error) {
    problems.Add({.file = FileName(path), .message = "cannot read the file: " + error.message()});
    return false;
  }
  // A file of exactly maxBytes is still read. The shift turns bytes into MiB for the message: the
  // default 16u << 20 is 16777216 bytes and prints as 16.
  if (size > maxBytes) {
    problems.Add(
        {.file = FileName(path), .message = "the file is larger than " + std::to_string(maxBytes >> 20) + " MiB"});
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.Add({.file = FileName(path),
                  .message = "cannot read the file: " + std::error_code(errno, std::generic_category()).message()});
    return false;
  }
  std::ostringstream content;
  // An empty file sets the fail bit on content, not on in, so it passes the check below and yields
  // an empty text without a problem.
  content << in.rdbuf();
  if (!in) {
    problems.Add({.file = FileName(path), .message = "cannot read the file"});
    return false;
  }
  text = std::move(content).str();
  return true;
}

std::string DataCatalog::SceneNameList() const {
  std::string list;
  for (const Scene& scene : scenes_) list += (list.empty() ? "" : ", ") + scene.name;
  return list.empty() ? std::string("none") : list;
}

DataCatalog DataCatalog::ReadFolder(const fs::path& folder) {
  DataCatalog catalog;
  // Set before any file is added, since Fingerprint needs it to name files by their path inside
  // the folder.
  catalog.folder_ = folder;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    catalog.problems_.Add({.file = FileName(folder), .message = "no data folder here"});
    return catalog;
  }
  catalog.ReadScenes(folder / "scenes");
  catalog.ReadTemplates(folder / "templates");
  fs::path layers = folder / "layers.json";
  std::string text;
  // layers.json is optional: when it is missing, no problem is added and layers_ stays as it was
  // default-made.
  if (fs::exists(layers, error) && ReadFile(layers, text, catalog.problems_)) catalog.SetLayers(FileName(layers), text);
  return catalog;
}

void DataCatalog::ReadScenes(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    problems_.Add({.file = FileName(folder), .message = "no scenes folder"});
    return;
  }
  for (const fs::path& file : JsonFilesIn(folder)) {
    std::string text;
    if (ReadFile(file, text, problems_)) AddScene(NameOf(file), FileName(file), text);
  }
}

// Templates sit in folders by kind (cards, enemies, ui…) and are found by name alone, so a name
// is used once in the whole tree.
void DataCatalog::ReadTemplates(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;  // a game may have no templates
  std::map<std::string, std::string, std::less<>> fileOf;
  for (const fs::path& file : JsonFilesBelow(folder)) {
    std::string name = NameOf(file);
    if (auto first = fileOf.find(name); first != fileOf.end()) {
      problems_.Add({.file = FileName(file),
                     .message = "a template named \"" + name + "\" is in " + first->second +
                                " already; template names are unique across the folders of templates/"});
      continue;
    }
    // The name is taken before the file is read, so a second file of that name is reported even
    // when the first turns out to be unreadable. Paths come sorted, so the first in that order
    // keeps the name.
    fileOf.emplace(name, FileName(file));
    std::string text;
    if (ReadFile(file, text, problems_)) AddTemplate(std::move(name), FileName(file), text);
  }
}

void DataCatalog::Problem(const JsonDocument& document, const Json& at, std::string field, std::string message) {
  problems_.Add(
      {.file = document.file(), .line = document.LineOf(at), .field = std::move(field), .message = std::move(message)});
}

void DataCatalog::AddScene(std::string name, std::string file, std::string_view text) {
  // Has to run before the move below, which gives the file's name away.
  Fingerprint(file, text);
  auto document = std::make_unique<JsonDocument>(std::move(file), text);
  if (!document->ok()) {
    problems_.Add(*document->error());
    return;
  }
  const Json& root = document->root();
  if (!root.is_object()) {
    Problem(*document, root, "", "a scene file holds {\"index\": N, \"objects\": [...]}");
    return;
  }
  auto index = root.find("index");
  // Negative and fractional numbers are refused by the unsigned test. The upper limit, 1u << 20 =
  // 1048576, is itself allowed and keeps the cast to int below from overflowing.
  if (index == root.end() || !index->is_number_unsigned() || index->get<std::uint64_t>() > 1u << 20) {
    Problem(*document, index == root.end() ? root : *index, "index",
            "a scene needs its \"index\", a whole number from 0");
    return;
  }
  // The "name" is optional; when given, it must be a string equal to the file's name.
  if (auto given = root.find("name");
      given != root.end() && (!given->is_string() || given->get<std::string>() != name)) {
    Problem(*document, *given, "name", "the scene's name must be its file's name, \"" + name + "\"");
    return;
  }
  int number = static_cast<int>(index->get<std::uint64_t>());
  // The scene added first keeps the index. ReadScenes adds files in name order, so which of two
  // clashing scenes stays does not depend on the order the system lists them in.
  if (const Scene* other = SceneAt(number)) {
    Problem(*document, *index, "index",
            "scene \"" + other->name + "\" has index " + std::to_string(number) + " already");
    return;
  }
  if (SceneNamed(name)) {
    Problem(*document, root, "", "a scene named \"" + name + "\" exists already");
    return;
  }
  Scene scene{std::move(name), number, std::move(document)};
  // Finds the first scene with a larger index, which keeps scenes_ sorted: with 0, 2 and 5 there,
  // a scene of index 3 goes in before 5.
  auto at = std::upper_bound(scenes_.begin(), scenes_.end(), number, [](int n, const Scene& s) { return n < s.index; });
  scenes_.insert(at, std::move(scene));
}

void DataCatalog::AddTemplate(std::string name, std::string file, std::string_view text) {
  Fingerprint(file, text);
  auto document = std::make_unique<JsonDocument>(std::move(file), text);
  // Unlike a scene, a template that fails to parse is stored all the same, so Template returns a
  // document that is not ok() rather than null.
  if (!document->ok()) problems_.Add(*document->error());
  auto existing = std::find_if(templates_.begin(), templates_.end(), [&](const auto& t) { return t.first == name; });
  if (existing != templates_.end()) {
    existing->second = std::move(document);
  } else {
    templates_.emplace_back(std::move(name), std::move(document));
  }
}

void DataCatalog::SetLayers(std::string file, std::string_view text) {
  Fingerprint(file, text);
  JsonDocument document(std::move(file), text);
  if (!document.ok()) problems_.Add(*document.error());
  layers_.Read(document, problems_);
}

// The pointer leads into scenes_, so it must not be kept across an AddScene, which may move the
// elements.
const DataCatalog::Scene* DataCatalog::SceneNamed(std::string_view name) const {
  for (const Scene& scene : scenes_)
    if (scene.name == name) return &scene;
  return nullptr;
}

const DataCatalog::Scene* DataCatalog::SceneAt(int index) const {
  for (const Scene& scene : scenes_)
    if (scene.index == index) return &scene;
  return nullptr;
}

// The document sits behind its own unique_ptr, so adding other templates leaves this pointer
// valid; adding one of the same name destroys what it points to.
const JsonDocument* DataCatalog::Template(std::string_view name) const {
  for (const auto& [templateName, document] : templates_)
    if (templateName == name) return document.get();
  return nullptr;
}

std::vector<std::string> DataCatalog::TemplateNames() const {
  std::vector<std::string> names;
  for (const auto& entry : templates_) names.push_back(entry.first);
  return names;
}

// The data folder's own place is left out of a file's name, so the same data read from another
// place has the same version: a file is named by its folder and its own name, and one deeper in
// the data folder ("templates/cards/CardBurst.json") by its whole path there.
void DataCatalog::Fingerprint(std::string_view file, std::string_view text) {
  const fs::path path(file);
  std::string name = path.parent_path().filename().string() + "/" + path.filename().string();
  if (!folder_.empty()) {
    const fs::path relative = path.lexically_relative(folder_);
    // More than two parts means deeper than one subfolder: "templates/cards/CardBurst.json" has
    // three and keeps its whole path, "scenes/menu.json" has two and keeps the short name, which
    // is the same here. A path starting with ".." lies outside the folder.
    if (std::distance(relative.begin(), relative.end()) > 2 && *relative.begin() != "..")
      name = relative.generic_string();
  }
  fingerprints_[name] = FnvHash::Of(text);
}

std::string DataCatalog::Version() const {
  std::uint64_t hash = FnvHash::kOffset;
  // Each result seeds the next hash, so order matters; the map gives the files in name order,
  // whatever order they were added in.
  for (const auto& [file, fingerprint] : fingerprints_) {
    hash = FnvHash::Of(file, hash);
    hash = FnvHash::Of(std::string_view(reinterpret_cast<const char*>(&fingerprint), sizeof fingerprint), hash);
  }
  return FnvHash::Hex(hash);
}

}  // namespace engine
