/*
 * Opens and closes the pause panel by tweening its scale and alpha, and sets the engine's time
 * scale with it. ButtonCtrl picks Show or Hide by `isShow`, which changes at once, not when the
 * tweens end. Only Show is refused after the run is over; Hide works at any time.
 */
#include "game/ui/pause_panel.h"

#include "engine/ui/panel_alpha.h"
#include "game/progression/crystal_base.h"

namespace game {

void ButtonScale::Describe(engine::FieldVisitor& v) {
  v.NeedsComponent<engine::PanelAlpha>();
  v.Operation("ButtonCtrl", engine::ArgKind::None, [&](const engine::OperationArgument&) { ButtonCtrl(); });
  v.Operation("Show", engine::ArgKind::None, [&](const engine::OperationArgument&) { Show(); });
  v.Operation("Hide", engine::ArgKind::None, [&](const engine::OperationArgument&) { Hide(); });
}

engine::PanelAlpha* ButtonScale::Panel() const { return object().GetComponent<engine::PanelAlpha>(); }

void ButtonScale::ButtonCtrl() {
  if (isShow) Hide();
  else Show();
}

bool ButtonScale::RunOver() {
  const 炮塔槽* base = 炮塔槽::Instance();
  // Without a crystal base the run does not count as over.
  return base && (base->isOver || base->won);
}

void ButtonScale::Show() {
  if (RunOver()) return;
  isShow = true;
  engine::TweenSystem& tweens = engine().tweens();
  // Unscaled because game time stops below; a tween on game time would stand still.
  tweens.Scale(object(), kShownScale, kScaleSeconds).Unscaled();
  if (engine::PanelAlpha* panel = Panel()) {
    tweens.Fade(*panel, 1, kFadeSeconds).Unscaled();
    panel->takesPointer = true;
  }
  engine().time().SetTimeScale(0);
}

void ButtonScale::Hide() {
  isShow = false;
  engine::TweenSystem& tweens = engine().tweens();
  // These run on game time, so they need the time scale restored at the end of this method.
  tweens.Scale(object(), kHiddenScale, kScaleSeconds);
  if (engine::PanelAlpha* panel = Panel()) {
    tweens.Fade(*panel, 0, kFadeSeconds);
    panel->takesPointer = false;
  }
  engine().time().SetTimeScale(1);
}

}  // namespace game
