#include "game/ui/confirm_dialog.h"

#include "engine/ui/panel_alpha.h"

namespace game {

void ConfirmDialog::Describe(engine::FieldVisitor& v) {
  v.NeedsComponent<engine::PanelAlpha>();
  v.Operation("Open", engine::ArgKind::None, [&](const engine::OperationArgument&) { Open(); });
  v.Operation("Close", engine::ArgKind::None, [&](const engine::OperationArgument&) { Close(); });
}

// The panel beneath stopped taking the pointer: it is closing, and the question goes with it.
void ConfirmDialog::Update() {
  if (!engine::PanelAlpha::PointerAllowed(object())) Close();
}

void ConfirmDialog::Open() { object().SetActive(true); }

void ConfirmDialog::Close() { object().SetActive(false); }

}  // namespace game
