#pragma once
// The live state as JSON, for end-to-end tests and bug reports; the format is described in
// docs/data-format.md ("The dump") and kept stable. Its "objects" are scene data with an
// extra "live" part per object (path, world transform), which the loader skips: a dump loads
// as a scene.

#include <string_view>

#include "engine/data/json_document.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class Engine;
class SceneObject;

class SceneDumper {
 public:
  static constexpr int kFormatVersion = 1;

  // `layerNames` as in LayerTable; the scene's name and index as loaded (-1: built by code).
  static Json Dump(Engine& engine, EnumNames layerNames, std::string_view sceneName, int sceneIndex);
  // One object with its components and children.
  static Json DumpObject(SceneObject& object, EnumNames layerNames);

 private:
  static Json State(Engine& engine);
  static Json Live(SceneObject& object);
};

}  // namespace engine
