#pragma once
// The HUD's column of turret level-ups: each new banner comes in as the top line and pushes the
// earlier ones down by `lineHeight`; past `maxLines` the oldest goes at once. The banners still
// fade and go by themselves (`LevelUpBanner`), so the column empties when the turrets rest.

#include <cstdint>
#include <vector>

#include "engine/engine.h"

namespace game {

class LevelUpFeed : public engine::Behaviour {
  ENGINE_COMPONENT(LevelUpFeed)
 public:
  // Interface units between two lines, and the lines shown at most.
  float lineHeight = 48;
  std::int32_t maxLines = 4;

  void Describe(engine::FieldVisitor& v) override;

  // Makes `banner` (a child of this object) the top line.
  void Add(engine::SceneObject& banner);
  // The lines up now, newest first.
  std::size_t LineCount();

 private:
  void ForgetGone();

  std::vector<engine::ObjectRef> lines;
};

}  // namespace game
