/*
 * Ties a row's three buttons to the Forge screen above it and gives that screen a helper for
 * drawing buttons. Start adds a listener to each button; a press looks up the panel through the
 * row's parents and hands it the row's index. The row itself changes neither store nor labels: the
 * panel does both.
 */
#include "game/ui/forge_row.h"

#include "engine/ui/button.h"
#include "game/ui/forge_panel.h"

namespace game {
namespace {

// The search starts at the parent and takes the nearest panel; with none above, a press does
// nothing.
ForgePanel* PanelAbove(const engine::SceneObject& row) {
  for (const engine::SceneObject* at = row.parent(); at; at = at->parent())
    if (auto* panel = at->GetComponent<ForgePanel>()) return panel;
  return nullptr;
}

}  // namespace

void ForgeRow::Describe(engine::FieldVisitor& v) {
  v.Field("upgrade", upgrade, engine::NumberRange{0, 1000});
  v.Field("title", title);
  v.Field("effect", effect);
  v.Field("rank", rank);
  v.Field("buy", buy);
  v.Field("refund", refund);
  v.Field("toggle", toggle);
}

void ForgeRow::Start() {
  // The index is read at the press, not here, so the panel may set it after making the row.
  Listen(buy, [](ForgeRow& row) {
    if (ForgePanel* panel = PanelAbove(row.object())) panel->Buy(row.upgrade);
  });
  Listen(refund, [](ForgeRow& row) {
    if (ForgePanel* panel = PanelAbove(row.object())) panel->Refund(row.upgrade);
  });
  Listen(toggle, [](ForgeRow& row) {
    if (ForgePanel* panel = PanelAbove(row.object())) panel->Switch(row.upgrade);
  });
}

void ForgeRow::Listen(const engine::ObjectRef& button, void (*action)(ForgeRow&)) {
  auto* control = button ? button->GetComponent<engine::Button>() : nullptr;
  if (!control) return;
  // The listener holds a ref and finds the row again at each press instead of keeping `this`, so
  // it does nothing once the object or its row can no longer be found.
  engine::ObjectRef self = object().ref();
  control->AddListener([self, action] {
    if (engine::SceneObject* owner = self.get())
      if (auto* row = owner->GetComponent<ForgeRow>()) action(*row);
  });
}

void ForgeRow::ShowButton(const engine::ObjectRef& button, const std::string& text, bool pressable) {
  if (!button) return;
  if (auto* label = button->GetComponent<engine::TextLabel>()) label->text = text;
  if (auto* control = button->GetComponent<engine::Button>()) control->interactable = pressable;
}

}  // namespace game
