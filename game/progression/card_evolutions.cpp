/*
 * Records each card pick and turns the picks into completed recipes, partner lights and the text
 * of the reach list. Picks and deals come in through two static reports that forward to the
 * scene's instance. A pick is appended to the picked names, then recipes are checked, then the
 * list text is rebuilt; a deal just recolours the partner lines of the cards passed in. Counting
 * names in that one list answers every question of what is held, so no separate tally has to be
 * kept in step.
 */
#include "game/progression/card_evolutions.h"

#include <algorithm>

#include "engine/scene/singleton.h"
#include "engine/ui/text_label.h"
#include "game/progression/card_draw.h"
#include "game/progression/evolution_recipe.h"
#include "game/stats/run_statistics.h"

namespace game {

namespace {

// The title on a card template's face, or its name.
std::string CardTitle(const engine::TemplateRef& card) {
  // An empty reference gives an empty title; a face without a labelled title child falls back to
  // the template's name.
  if (!card) return {};
  const engine::SceneObject* title = card->FindChild(炮塔选择::kTitleChild);
  const auto* label = title ? title->GetComponent<engine::TextLabel>() : nullptr;
  return label ? label->text : card->name();
}

}  // namespace

CardEvolutions* CardEvolutions::Instance() { return engine::Instance<CardEvolutions>(); }

void CardEvolutions::Describe(engine::FieldVisitor& v) {
  v.Field("partnerDimColor", partnerDimColor);
  v.Field("partnerLitColor", partnerLitColor);
  v.Field("reachList", reachList);
  v.Field("reachHeading", reachHeading);
  v.Field("noneInReach", noneInReach);
  v.Field("evolvedNote", evolvedNote);
  v.Field("picked", picked);
}

void CardEvolutions::Start() { RefreshReachList(); }

void CardEvolutions::ReportPick(const engine::SceneObject& card) {
  if (CardEvolutions* evolutions = Instance()) evolutions->NotePick(card);
}

void CardEvolutions::ReportDealt(std::span<engine::SceneObject* const> cards) {
  if (const CardEvolutions* evolutions = Instance()) evolutions->LightPartners(cards);
}

// Collected afresh on each call, in child order, which is also the order in which recipes complete
// and appear in the reach list.
std::vector<EvolutionRecipe*> CardEvolutions::Recipes() const {
  std::vector<EvolutionRecipe*> recipes;
  for (engine::SceneObject* child : object().children())
    if (auto* recipe = child->GetComponent<EvolutionRecipe>()) recipes.push_back(recipe);
  return recipes;
}

// Matches exact names. NotePick stores what KindOf returns while callers ask with a template's
// name(), so the two must agree for a pick to count.
int CardEvolutions::Held(const std::string& name) const {
  return static_cast<int>(std::count(picked.begin(), picked.end(), name));
}

// With a count of 2, two picks of the card and one of the partner complete the recipe; a recipe
// lacking either part stays incomplete.
bool CardEvolutions::Complete(const EvolutionRecipe& recipe) const {
  return recipe.card && recipe.partner && Held(recipe.card->name()) >= recipe.count && Held(recipe.partner->name()) >= 1;
}

void CardEvolutions::NotePick(const engine::SceneObject& card) {
  picked.push_back(RunStatistics::KindOf(card));
  // The pick must already be recorded here, and the list is rebuilt afterwards so that it shows a
  // recipe this pick has just completed.
  CompleteRecipes();
  RefreshReachList();
}

void CardEvolutions::CompleteRecipes() {
  for (EvolutionRecipe* recipe : Recipes()) {
    if (recipe->completed || !Complete(*recipe)) continue;
    // Set before the panel check, so a recipe without a panel is also completed and reported once.
    // The flag keeps later picks from adding the evolved card to favoured again.
    recipe->completed = true;
    if (SK_EXPECT(recipe->panel, "the evolution " + recipe->object().name() + " names no panel")) {
      recipe->panel->Admit(recipe->evolved);
      // A chest's pick prefers it.
      recipe->panel->favoured.push_back(recipe->evolved);
    }
    RunStatistics::ReportEvolution(recipe->object().name());
  }
}

// A card in a recipe lights its partner line when the other part is already held.
void CardEvolutions::LightPartners(std::span<engine::SceneObject* const> cards) const {
  const std::vector<EvolutionRecipe*> recipes = Recipes();
  for (engine::SceneObject* card : cards) {
    engine::SceneObject* line = card->FindChild(kPartnerChild);
    auto* label = line ? line->GetComponent<engine::TextLabel>() : nullptr;
    if (!label) continue;
    const std::string name = RunStatistics::KindOf(*card);
    bool lit = false;
    // One open recipe with its other part held is enough to light the line; completed recipes no
    // longer count.
    for (const EvolutionRecipe* recipe : recipes)
      if (const std::string other = recipe->PartnerOf(name); !other.empty() && !recipe->completed && Held(other) > 0) lit = true;
    label->color = lit ? partnerLitColor : partnerDimColor;
  }
}

// A recipe on short lines: its name, then each part with how much of it is held (or the note
// that it evolved), narrow enough for the pause panel's column.
std::string CardEvolutions::ReachLine(const EvolutionRecipe& recipe) const {
  if (recipe.completed) return recipe.Title() + "\n· " + evolvedNote;
  // The parts are dereferenced unchecked, so the caller must have ruled out empty ones. The counts
  // are capped for display: three picks towards a count of 2 read 2/2.
  const int cards = std::min(Held(recipe.card->name()), static_cast<int>(recipe.count));
  const int partners = std::min(Held(recipe.partner->name()), 1);
  return recipe.Title() + "\n· " + CardTitle(recipe.card) + " " + std::to_string(cards) + "/" + std::to_string(recipe.count) +
         "\n· " + CardTitle(recipe.partner) + " " + std::to_string(partners) + "/1";
}

void CardEvolutions::RefreshReachList() const {
  if (!reachList) return;
  std::string text = reachHeading;
  int lines = 0;
  for (const EvolutionRecipe* recipe : Recipes()) {
    if (!recipe->card || !recipe->partner) continue;
    // A completed recipe stays listed with its note; an open one appears once at least one of its
    // parts has been picked.
    if (!recipe->completed && Held(recipe->card->name()) == 0 && Held(recipe->partner->name()) == 0) continue;
    text += "\n" + ReachLine(*recipe);
    ++lines;
  }
  if (lines == 0) text += "\n" + noneInReach;
  reachList->text = text;
}

}  // namespace game
