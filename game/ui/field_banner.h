#pragma once
// The short banner of something happening on the field (an elite's arrival, a chest, a timed
// event): a copy of a banner template (a LevelUpBanner with "Title" and "Text" labels) put on the
// Canvas's note holder with the given words, which shows itself and goes.

#include <string_view>

#include "engine/engine.h"
#include "engine/scene/scene_path.h"

namespace game {

class FieldBanner {
 public:
  static constexpr engine::ScenePath<engine::SceneObject> kHolder{"Canvas/升级提示"};

  // Shows `banner` with its labels set to `title` and `text` (an empty one keeps the template's);
  // false when the scene has no holder or `banner` is empty.
  static bool Show(const engine::Behaviour& from, const engine::TemplateRef& banner, std::string_view title,
                   std::string_view text);
};

}  // namespace game
