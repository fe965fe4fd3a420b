/*
 * Opening and closing switch the panel's object on and off, so its active flag is the only state
 * and a repeated call changes nothing further.
 */
#include "game/ui/settings_panel.h"

#include "engine/ui/panel_alpha.h"

namespace game {

void SettingsPanel::Describe(engine::FieldVisitor& v) {
  v.NeedsComponent<engine::PanelAlpha>();
  v.Operation("Open", engine::ArgKind::None, [&](const engine::OperationArgument&) { Open(); });
  v.Operation("Close", engine::ArgKind::None, [&](const engine::OperationArgument&) { Close(); });
}

void SettingsPanel::Open() { object().SetActive(true); }

void SettingsPanel::Close() { object().SetActive(false); }

}  // namespace game
