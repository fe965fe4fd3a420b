/*
 * Copies a banner template under a fixed holder, fills its labels by child name and starts the
 * copy's own show sequence.
 */
#include "game/ui/field_banner.h"

#include <string>

#include "engine/scene/path_lookup.h"
#include "engine/ui/text_label.h"
#include "game/turrets/level_up_banner.h"

namespace game {

namespace {

void SetLabel(engine::SceneObject& banner, std::string_view child, std::string_view text) {
  if (text.empty()) return;
  engine::SceneObject* found = banner.FindChild(child);
  if (auto* label = found ? found->GetComponent<engine::TextLabel>() : nullptr) label->text = std::string(text);
}

}  // namespace

bool FieldBanner::Show(const engine::Behaviour& from, const engine::TemplateRef& banner, std::string_view title,
                       std::string_view text) {
  engine::SceneObject* holder = engine::FindAtPath(kHolder, from);
  // Checked before anything is created, so false means the scene is unchanged. True does not
  // promise that the copy has the labels or a LevelUpBanner.
  if (!banner || !holder) return false;
  engine::SceneObject& shown = from.object().world().Instantiate(*banner, holder);
  SetLabel(shown, "Title", title);
  SetLabel(shown, "Text", text);
  if (auto* show = shown.GetComponent<LevelUpBanner>()) show->StartSequence(show->ScaleShow());
  return true;
}

}  // namespace game
