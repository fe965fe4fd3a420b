#pragma once
// The trigger layers by name and the pairs of layers that never report overlaps, read from
// data/layers.json, shared by every scene and template:
//   {"layers": ["Default", "Player", "Enemy", …], "ignoreCollisions": [["Enemy", "Enemy"], …]}
// A layer's index is its place in the list; objects name their layer or give its index.

#include <array>
#include <memory>
#include <string>

#include "engine/data/json_document.h"
#include "engine/data/problem_list.h"
#include "engine/physics/collision_matrix.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class LayerTable {
 public:
  static constexpr int kLayerCount = CollisionMatrix::kLayerCount;

  // Layer 0 is "Default"; the others are unnamed, and every pair collides.
  LayerTable();

  // Replaces the table with the document's; problems go to `problems`.
  void Read(const JsonDocument& document, ProblemList& problems);

  // kLayerCount names, "" for an unnamed layer.
  EnumNames names() const { return names_->views; }
  const CollisionMatrix& matrix() const { return matrix_; }

 private:
  struct Names {
    std::array<std::string, kLayerCount> text;
    std::array<std::string_view, kLayerCount> views;
  };
  int Find(std::string_view name) const;
  void ReadNames(const JsonDocument& document, const Json& list, ProblemList& problems);
  void ReadIgnored(const JsonDocument& document, const Json& list, ProblemList& problems);

  std::unique_ptr<Names> names_;  // on the heap, so that the views survive a move
  CollisionMatrix matrix_;
};

}  // namespace engine
