#pragma once
// The game's data, parsed once: scenes (scenes/NAME.json, each with its "index"), templates
// (templates/KIND/NAME.json, in folders by kind, found by name) and the layer table
// (layers.json). Problems with a file as a whole — unreadable, malformed JSON, a scene without a
// valid index, a scene whose "name" is not its file's, a template name used twice — are kept in
// problems(); what is inside the files is checked by building them (SceneBuilder).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_document.h"
#include "engine/data/layer_table.h"
#include "engine/data/problem_list.h"

namespace engine {

class DataCatalog {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
  // An input recording, as the game writes it and reads it back (--record and --replay, a kept
  // daily attempt): an hour of play with the mouse moving every frame is about 20 MiB.
  static constexpr std::uintmax_t kMaxRecordingBytes = 64u << 20;

  struct Scene {
    std::string name;
    int index = -1;
    std::unique_ptr<JsonDocument> document;
  };

  // Reads scenes/, templates/ and layers.json of a data folder. Problems (a missing folder, a
  // bad file) are kept; what could be read is there.
  static DataCatalog ReadFolder(const std::filesystem::path& folder);

  // `file` names the text in problems.
  void AddScene(std::string name, std::string file, std::string_view text);
  void AddTemplate(std::string name, std::string file, std::string_view text);
  void SetLayers(std::string file, std::string_view text);

  // Null when there is no such scene.
  const Scene* SceneNamed(std::string_view name) const;
  const Scene* SceneAt(int index) const;
  // In index order.
  const std::vector<Scene>& scenes() const { return scenes_; }
  // "menu, game, sandbox", in index order; "none" without scenes.
  std::string SceneNameList() const;
  // Null when there is no such file; a document that failed to parse is there, not ok().
  const JsonDocument* Template(std::string_view name) const;
  std::vector<std::string> TemplateNames() const;
  const LayerTable& layers() const { return layers_; }
  const ProblemList& problems() const { return problems_; }
  // A fingerprint of every file's name and text (16 hex digits): two catalogs with the same
  // version hold the same data, so a recorded run plays back the same against either.
  std::string Version() const;

  // The text of a data file, or nothing (and a problem) when it can't be read: one that is not a
  // regular file (a folder, a FIFO, a device) or is larger than `maxBytes` is not read.
  static bool ReadFile(const std::filesystem::path& path, std::string& text, ProblemList& problems,
                       std::uintmax_t maxBytes = kMaxFileBytes);

 private:
  void Fingerprint(std::string_view file, std::string_view text);

  void ReadScenes(const std::filesystem::path& folder);
  void ReadTemplates(const std::filesystem::path& folder);
  void Problem(const JsonDocument& document, const Json& at, std::string field, std::string message);

  std::vector<Scene> scenes_;
  std::vector<std::pair<std::string, std::unique_ptr<JsonDocument>>> templates_;  // by name
  LayerTable layers_;
  ProblemList problems_;
  std::map<std::string, std::uint64_t, std::less<>> fingerprints_;  // by file
  std::filesystem::path folder_;  // the data folder read, if any
};

}  // namespace engine
