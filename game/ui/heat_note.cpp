/*
 * Makes the note follow the pause panel: each update copies the panel's alpha, or 0 while a dialog
 * is open. The first time the note is visible and a ladder exists, the list is written, and it is
 * not written again.
 */
#include "game/ui/heat_note.h"

#include "game/progression/heat_ladder.h"
#include "game/ui/pause_panel.h"

namespace game {

void HeatNote::Describe(engine::FieldVisitor& v) {
  v.Field("listText", listText);
  v.Field("pausePanel", pausePanel);
  v.Field("dialogs", dialogs);
  v.NeedsComponent<engine::PanelAlpha>();
}

std::string HeatNote::ListOf(const HeatLadder& ladder) {
  const std::vector<const HeatModifier*> active = ladder.Active();
  // A daily run is named without its Heat number. An endless run at Heat 2 starts "Heat 2 ·
  // Endless", then each rung adds its title and, indented on the next line, its words.
  std::string list = ladder.IsDaily() ? "Daily run" : "Heat " + std::to_string(ladder.heat());
  if (ladder.endless()) list += " · Endless";
  if (active.empty()) list += "\nThe plain rules";
  for (const HeatModifier* rung : active) list += "\n" + rung->title + "\n    " + rung->words;
  return list;
}

bool HeatNote::DialogOpen() const {
  for (const engine::ObjectRef& dialog : dialogs)
    if (dialog && dialog->activeInHierarchy()) return true;
  return false;
}

void HeatNote::Update() {
  auto* alpha = object().GetComponent<engine::PanelAlpha>();
  if (!alpha) return;
  const engine::PanelAlpha* panel = pausePanel ? pausePanel->object().GetComponent<engine::PanelAlpha>() : nullptr;
  // Without a pause panel, or a panel alpha on it, the note stays hidden.
  const float shown = panel && !DialogOpen() ? panel->alpha : 0;
  if (alpha->alpha != shown) alpha->alpha = shown;
  // Written once the run's choice holds (the pause opens only in play); the words stay.
  if (written_ || shown <= 0 || !listText) return;
  // With no ladder yet, `written_` stays false and the next update tries again.
  if (const HeatLadder* ladder = HeatLadder::Instance()) {
    listText->text = ListOf(*ladder);
    written_ = true;
  }
}

}  // namespace game
