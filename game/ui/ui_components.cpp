/*
 * Passes the UI behaviour types to the component registry, one Register call for each type. The
 * registry is the caller's and nothing is kept here, so the call has to come before scene data
 * that names these types is read. A new behaviour needs both its header above and a line in the
 * function below.
 */
#include "game/ui/heat_note.h"
#include "game/ui/heat_picker.h"
#include "game/ui/ui_components.h"

#include "engine/data/component_registry.h"
#include "game/ui/character_button.h"
#include "game/ui/character_select.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/entrance.h"
#include "game/ui/give_up.h"
#include "game/ui/gold_label.h"
#include "game/ui/pause_panel.h"
#include "game/ui/forge_panel.h"
#include "game/ui/forge_row.h"
#include "game/ui/practice_text.h"
#include "game/ui/purchase.h"
#include "game/ui/sandbox_start.h"
#include "game/ui/controls_row.h"
#include "game/ui/crystal_hurt.h"
#include "game/ui/first_run_guide.h"
#include "game/ui/hurt_flash.h"
#include "game/ui/scene_control.h"
#include "game/ui/setting_row.h"
#include "game/ui/palette_colour.h"
#include "game/ui/save_notice.h"
#include "game/ui/settings_panel.h"
#include "game/ui/start_control.h"
#include "game/ui/touch_hint.h"
#include "game/ui/win_menu.h"

namespace game {

// ButtonScale and ControlsReset have no header of their own name above: they are declared in one
// of the headers listed, so an include that looks unneeded may still be what brings a type in.
void RegisterUiComponents(engine::ComponentRegistry& registry) {
  registry.Register<选择人物>();
  registry.Register<职业按钮>();
  registry.Register<价格>();
  registry.Register<StartControl>();
  registry.Register<GoldLabel>();
  registry.Register<SaveNotice>();
  registry.Register<TouchHint>();
  registry.Register<ButtonScale>();
  registry.Register<场景控制>();
  registry.Register<入场>();
  registry.Register<over>();
  registry.Register<PaletteColour>();
  registry.Register<SandboxStart>();
  registry.Register<WinMenu>();
  registry.Register<SettingsPanel>();
  registry.Register<SettingRow>();
  registry.Register<ControlsRow>();
  registry.Register<ControlsReset>();
  registry.Register<HurtFlash>();
  registry.Register<FirstRunGuide>();
  registry.Register<CrystalHurt>();
  registry.Register<ConfirmDialog>();
  registry.Register<PracticeText>();
  registry.Register<HeatPicker>();
  registry.Register<HeatNote>();
  registry.Register<ForgePanel>();
  registry.Register<ForgeRow>();
}

}  // namespace game
