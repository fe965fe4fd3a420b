/*
 * Keeps a list of banner references, newest first, and places each banner by its index in it.
 */
#include "game/turrets/level_up_feed.h"

#include <algorithm>

namespace game {

void LevelUpFeed::Describe(engine::FieldVisitor& v) {
  v.Field("lineHeight", lineHeight, engine::NumberRange{1, 1000});
  v.Field("maxLines", maxLines, engine::NumberRange{1, 64});
}

void LevelUpFeed::ForgetGone() {
  std::erase_if(lines, [](const engine::ObjectRef& line) { return !line; });
}

std::size_t LevelUpFeed::LineCount() {
  ForgetGone();
  return lines.size();
}

void LevelUpFeed::Add(engine::SceneObject& banner) {
  ForgetGone();
  // This leaves room for the newcomer: with maxLines 4 and four lines up, one goes. A maxLines of
  // at least 1 stops the loop before the list is empty.
  while (lines.size() >= static_cast<std::size_t>(maxLines)) {
    object().world().Destroy(*lines.back());
    lines.pop_back();
  }
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i]->SetLocalPosition({0, -lineHeight * static_cast<float>(i + 1), 0});
  banner.SetLocalPosition({0, 0, 0});
  lines.insert(lines.begin(), banner.ref());
}

}  // namespace game
