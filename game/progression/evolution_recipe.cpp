/*
 * Holds the data of one recipe and answers, by template name, which card completes it and what the
 * result is called.
 */
#include "game/progression/evolution_recipe.h"

#include "engine/ui/button.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/text_label.h"
#include "game/progression/card_draw.h"
#include "game/progression/upgrade_card.h"

namespace game {

void EvolutionRecipe::Describe(engine::FieldVisitor& v) {
  v.Field("card", card, engine::Needs<UpgradeCard>{});
  v.Field("count", count, engine::NumberRange{1, 20});
  v.Field("partner", partner, engine::Needs<UpgradeCard>{});
  v.Field("evolved", evolved, engine::Needs<UpgradeCard, engine::Button, engine::PanelAlpha>{});
  v.Field("panel", panel);
  v.Field("completed", completed);
  v.NeedsTemplate("card", card, "the card that evolves");
  v.NeedsTemplate("partner", partner, "the partner card");
  v.NeedsTemplate("evolved", evolved, "the evolved card");
}

std::string EvolutionRecipe::PartnerOf(const std::string& name) const {
  // A recipe lacking either card names no partner, even for the card it does have.
  if (!card || !partner) return {};
  if (card->name() == name) return partner->name();
  if (partner->name() == name) return card->name();
  return {};
}

std::string EvolutionRecipe::Title() const {
  // The title is read from the evolved template's own label, so it follows the card's face;
  // without a label the template's name stands in, and without a template the result is empty.
  const engine::SceneObject* title = evolved ? evolved->FindChild(炮塔选择::kTitleChild) : nullptr;
  const auto* label = title ? title->GetComponent<engine::TextLabel>() : nullptr;
  return label ? label->text : (evolved ? evolved->name() : std::string{});
}

}  // namespace game
