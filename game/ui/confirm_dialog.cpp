#include "game/ui/confirm_dialog.h"

#include "engine/ui/panel_alpha.h"
#include "game/progression/crystal_base.h"

namespace game {

void ConfirmDialog::Describe(engine::FieldVisitor& v) {
  v.Field("message", message);
  v.Field("practiceText", practiceText);
  v.NeedsComponent<engine::PanelAlpha>();
  v.Operation("Open", engine::ArgKind::None, [&](const engine::OperationArgument&) { Open(); });
  v.Operation("Close", engine::ArgKind::None, [&](const engine::OperationArgument&) { Close(); });
}

// The panel beneath stopped taking the pointer: it is closing, and the question goes with it.
void ConfirmDialog::Update() {
  if (!engine::PanelAlpha::PointerAllowed(object())) Close();
}

void ConfirmDialog::Open() {
  object().SetActive(true);
  SayWhatHappens();
}

void ConfirmDialog::Close() { object().SetActive(false); }

void ConfirmDialog::SayWhatHappens() {
  if (!message || practiceText.empty()) return;
  if (runText.empty()) runText = message->text;
  const 炮塔槽* base = 炮塔槽::Instance();
  message->text = base && base->practice ? practiceText : runText;
}

}  // namespace game
