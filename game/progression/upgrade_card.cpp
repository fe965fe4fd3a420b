/*
 * Turns a tap on a card into a pick: the cards dealt beside it are destroyed, its effect is
 * applied and reported, and the nearest panel above it is told.
 */
#include "game/progression/upgrade_card.h"

#include "engine/ui/button.h"
#include "game/progression/card_choices.h"
#include "game/progression/card_draw.h"
#include "game/progression/card_evolutions.h"
#include "game/stats/run_statistics.h"

namespace game {

namespace {

炮塔选择* PanelOf(const engine::SceneObject& card) {
  for (const engine::SceneObject* at = &card; at; at = at->parent())
    if (auto* panel = at->GetComponent<炮塔选择>()) return panel;
  return nullptr;
}

}  // namespace

void UpgradeCard::Start() {
  if (auto* button = object().GetComponent<engine::Button>()) button->AddListener([this] { OnClick(); });
}

void UpgradeCard::OnClick() {
  if (object().destroyPending() || CardChoices::TakeTap(object())) return;
  engine::World& world = object().world();
  // Comes first so that destroyPending turns away a further tap on these cards. The steps below
  // still use object(), so they rely on Destroy deferring the removal.
  if (engine::SceneObject* panel = object().parent())
    for (engine::SceneObject* card : panel->children()) world.Destroy(*card);
  else
    world.Destroy(object());
  ApplyPick();
  RunStatistics::ReportCard(object());
  CardEvolutions::ReportPick(object());
  if (炮塔选择* panel = PanelOf(object())) {
    panel->ShowPick(object());
    panel->TimePlay();
  }
}

}  // namespace game
