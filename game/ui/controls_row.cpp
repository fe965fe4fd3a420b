/*
 * Rebinds one input action from a panel row and reports the outcome in a label. Listen starts the
 * wait; Update then lets Cancelled end it, or hands the first key or button that went down to
 * TakeKey or TakeButton. Both pass the answer of Rebind to Report, which takes an empty string as
 * success and ends the wait either way. The gamepad flag picks the set of bindings throughout, and
 * ControlsReset puts one whole set back to its defaults.
 */
#include "game/ui/controls_row.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/pad_glyph.h"

namespace game {
namespace {

// Position is the only link between a name and its enum value. The assertion checks the number of
// names, not their order, so a swapped pair would still compile.
constexpr std::string_view kActionFieldNames[] = {"MoveUp", "MoveDown", "MoveLeft", "MoveRight", "Reload",
                                                  "Pause",  "Card1",    "Card2",    "Card3",
                                                  "Reroll", "Banish",   "Skip",     "Lock"};
static_assert(std::size(kActionFieldNames) == engine::kInputActionCount);
constexpr std::string_view kPadActionFieldNames[] = {"Confirm", "Back", "Pause", "Reload", "Card1", "Card2", "Card3",
                                                     "Reroll",  "Banish", "Skip",  "Lock"};
static_assert(std::size(kPadActionFieldNames) == engine::kPadActionCount);

// When several keys go down in the same frame, the one with the lowest enum value wins.
std::optional<engine::Key> KeyWentDown(const engine::InputState& input) {
  for (std::size_t i = 0; i < engine::kKeyCount; ++i)
    if (input.GetKeyDown(static_cast<engine::Key>(i))) return static_cast<engine::Key>(i);
  return std::nullopt;
}

std::optional<engine::GamepadButton> ButtonWentDown(const engine::InputState& input) {
  for (std::size_t i = 0; i < engine::kGamepadButtonCount; ++i)
    if (input.GetGamepadButtonDown(static_cast<engine::GamepadButton>(i))) return static_cast<engine::GamepadButton>(i);
  return std::nullopt;
}

}  // namespace

void ControlsRow::Describe(engine::FieldVisitor& v) {
  v.Field("action", action, kActionFieldNames);
  v.Field("gamepad", gamepad);
  v.Field("padAction", padAction, kPadActionFieldNames);
  v.Field("keyLabel", keyLabel);
  v.Field("message", message);
  v.Field("refusedColor", refusedColor);
  v.Field("doneColor", doneColor);
  v.Operation("Listen", engine::ArgKind::None, [&](const engine::OperationArgument&) { Listen(); });
}

void ControlsRow::Listen() {
  listening_ = true;
  // With frame_ at 10 here, the Update that makes it 11 ignores input and the one that makes it 12
  // is the first to count. This holds whether the click arrives before or after this row's Update
  // in its frame.
  listenFrame_ = frame_;
  Say(std::string(gamepad ? "Press a gamepad button for " : "Press a key for ") + ActionName(), doneColor);
}

void ControlsRow::Say(const std::string& text, engine::Color color) {
  if (!message) return;  // a row that says nothing
  message->text = text;
  message->color = color;
}

std::string ControlsRow::ActionName() const {
  return std::string(gamepad ? engine::GamepadBindings::ActionName(padAction) : engine::KeyBindings::ActionName(action));
}

// Reads the bindings as they are now, so Report names the new key after a successful Rebind and
// the kept one after a refusal.
std::string ControlsRow::BoundName() const {
  const engine::InputState& input = engine().input();
  return std::string(gamepad ? engine::GamepadButtonGlyph(input.padBindings().ButtonFor(padAction))
                             : engine::KeyName(input.bindings().KeyFor(action)));
}

// The row's own device cannot cancel, because each of its inputs is a candidate for the binding:
// Escape on a keyboard row goes on to Rebind.
bool ControlsRow::Cancelled(const engine::InputState& input) {
  const bool back = gamepad ? input.GetKeyDown(engine::Key::Escape) : input.GetPadActionDown(engine::PadAction::Back);
  if (!back) return false;
  listening_ = false;
  Say(ActionName() + " stays on " + BoundName(), doneColor);
  return true;
}

void ControlsRow::Report(const std::string& refused) {
  // A refusal ends the wait too, so another try needs another Listen.
  listening_ = false;
  if (refused.empty()) Say(ActionName() + ": " + BoundName(), doneColor);
  else Say(refused + "; " + ActionName() + " stays on " + BoundName(), refusedColor);
}

void ControlsRow::TakeKey(engine::Key key) {
  Report(engine().input().bindings().Rebind(action, key, engine().settings()));
}

void ControlsRow::TakeButton(engine::GamepadButton button) {
  Report(engine().input().padBindings().Rebind(padAction, button, engine().settings()));
}

void ControlsRow::Update() {
  ++frame_;
  const engine::InputState& input = engine().input();
  // The click that started the wait may have come with a key or button of its own: inputs count
  // from the next frame.
  if (listening_ && frame_ > listenFrame_ + 1 && !Cancelled(input)) {
    if (!gamepad)
      if (std::optional<engine::Key> key = KeyWentDown(input)) TakeKey(*key);
    if (gamepad)
      if (std::optional<engine::GamepadButton> button = ButtonWentDown(input)) TakeButton(*button);
  }
  // Tested afresh because the block above may have just ended the wait. The hold is renewed on
  // each frame of the wait and lapses by itself afterwards.
  if (listening_) engine().ui().navigation().HoldForNextFrame();
  // A pad button's row shows the button drawn as on the pad; messages name it in words.
  if (keyLabel) keyLabel->text = listening_ ? "..." : gamepad ? engine::PadGlyphText(BoundName()) : BoundName();
}

void ControlsReset::Describe(engine::FieldVisitor& v) {
  v.Field("gamepad", gamepad);
  v.Field("message", message);
  v.Operation("ResetToDefaults", engine::ArgKind::None, [&](const engine::OperationArgument&) { ResetToDefaults(); });
}

// The rows need no notice of the reset: each ControlsRow reads its binding again in every Update.
void ControlsReset::ResetToDefaults() {
  if (gamepad) engine().input().padBindings().ResetToDefaults(engine().settings());
  else engine().input().bindings().ResetToDefaults(engine().settings());
  if (message) message->text = gamepad ? "Every action is back on its default button" : "Every action is back on its default key";
}

}  // namespace game
