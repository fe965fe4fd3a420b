#pragma once
// The run's card evolutions: it keeps the cards picked so far and, after each pick, completes
// every recipe (a child's EvolutionRecipe) whose two parts are now held, which adds the evolved
// card to its panel's list. A dealt card whose face names a partner (its child "Partner") lights
// up when that partner is held; the pause panel's list shows the recipes in reach.

#include <span>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math/color.h"
#include "engine/ui/text_label.h"

namespace game {

class EvolutionRecipe;

class CardEvolutions : public engine::Behaviour {
  ENGINE_COMPONENT(CardEvolutions)
 public:
  static constexpr std::string_view kPartnerChild = "Partner";

  static CardEvolutions* Instance();

  // The partner line on a card face: dim until the partner is held.
  engine::Color partnerDimColor{0.6f, 0.65f, 0.75f, 1};
  engine::Color partnerLitColor{1, 0.8f, 0.25f, 1};
  // The pause panel's list of recipes in reach (optional), its first line, the line when none is,
  // and what follows a completed recipe's name.
  engine::Ref<engine::TextLabel> reachList;
  std::string reachHeading;
  std::string noneInReach;
  std::string evolvedNote;
  // The template names of the cards picked this run, in order.
  std::vector<std::string> picked;

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;

  // The reports, each a no-op in a scene without evolutions.
  static void ReportPick(const engine::SceneObject& card);
  static void ReportDealt(std::span<engine::SceneObject* const> cards);

  std::vector<EvolutionRecipe*> Recipes() const;
  // How often the card named `name` was picked this run.
  int Held(const std::string& name) const;
  // Both parts held: the evolved card is in (or joins) its panel's list.
  bool Complete(const EvolutionRecipe& recipe) const;

 private:
  void NotePick(const engine::SceneObject& card);
  void CompleteRecipes();
  void LightPartners(std::span<engine::SceneObject* const> cards) const;
  void RefreshReachList() const;
  std::string ReachLine(const EvolutionRecipe& recipe) const;
};

}  // namespace game
