#pragma once
// One card evolution: a card held `count` times (a turret built that often, a skill taken) and
// its named partner held together make `evolved` join `panel`'s list for the rest of the run,
// where the ordinary draw deals it. The recipes are children of the run's CardEvolutions.

#include <cstdint>
#include <string>

#include "engine/engine.h"

namespace game {

class 炮塔选择;

class EvolutionRecipe : public engine::Behaviour {
  ENGINE_COMPONENT(EvolutionRecipe)
 public:
  engine::TemplateRef card;
  std::int32_t count = 1;
  engine::TemplateRef partner;
  engine::TemplateRef evolved;
  // The panel whose list receives the evolved card.
  engine::Ref<炮塔选择> panel;
  // True once both parts are held; the evolved card has then joined the panel's list.
  bool completed = false;

  void Describe(engine::FieldVisitor& v) override;

  // The other part of the recipe when `name` is one of its two cards, else empty.
  std::string PartnerOf(const std::string& name) const;
  // The title on the evolved card's face ("Storm Pyre").
  std::string Title() const;
};

}  // namespace game
