/*
 * Declares a character's build card templates and appends them to the build list of the panel it
 * is given.
 */
#include "game/progression/character_build_cards.h"

#include "engine/ui/button.h"
#include "engine/ui/panel_alpha.h"
#include "game/progression/build_card.h"
#include "game/progression/card_draw.h"

namespace game {

void 道具增加::Describe(engine::FieldVisitor& v) {
  v.Field("buildAdd", buildAdd, engine::Needs<cardbuff, engine::Button, engine::PanelAlpha>{});
}

// An object without the panel component is left unchanged. Nothing filters duplicates, so each
// call adds the whole list again.
void 道具增加::AddBuild(engine::SceneObject& buildSelect) const {
  if (auto* panel = buildSelect.GetComponent<炮塔选择>())
    panel->buildList.insert(panel->buildList.end(), buildAdd.begin(), buildAdd.end());
}

}  // namespace game
