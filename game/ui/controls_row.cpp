#include "game/ui/controls_row.h"

#include <string>

namespace game {
namespace {

constexpr std::string_view kActionFieldNames[] = {"MoveUp", "MoveDown", "MoveLeft", "MoveRight", "Reload",
                                                  "Pause",  "Card1",    "Card2",    "Card3"};
static_assert(std::size(kActionFieldNames) == engine::kInputActionCount);

std::optional<engine::Key> KeyWentDown(const engine::InputState& input) {
  for (std::size_t i = 0; i < engine::kKeyCount; ++i)
    if (input.GetKeyDown(static_cast<engine::Key>(i))) return static_cast<engine::Key>(i);
  return std::nullopt;
}

}  // namespace

void ControlsRow::Describe(engine::FieldVisitor& v) {
  v.Field("action", action, kActionFieldNames);
  v.Field("keyLabel", keyLabel);
  v.Field("message", message);
  v.Field("refusedColor", refusedColor);
  v.Field("doneColor", doneColor);
  v.Operation("Listen", engine::ArgKind::None, [&](const engine::OperationArgument&) { Listen(); });
}

void ControlsRow::Listen() {
  listening_ = true;
  listenFrame_ = frame_;
  Say("Press a key for " + std::string(engine::KeyBindings::ActionName(action)), doneColor);
}

void ControlsRow::Say(const std::string& text, engine::Color color) {
  if (!message) return;
  message->text = text;
  message->color = color;
}

void ControlsRow::Update() {
  ++frame_;
  engine::Engine& engine = engine::Engine::Current();
  engine::KeyBindings& bindings = engine.input().bindings();
  if (listening_ && frame_ > listenFrame_ + 1)
    if (std::optional<engine::Key> key = KeyWentDown(engine.input())) {
      listening_ = false;
      const std::string refused = bindings.Rebind(action, *key, engine.settings());
      if (refused.empty()) Say(std::string(engine::KeyBindings::ActionName(action)) + ": " + std::string(engine::KeyName(*key)), doneColor);
      else Say(refused + "; " + std::string(engine::KeyBindings::ActionName(action)) + " stays on " +
               std::string(engine::KeyName(bindings.KeyFor(action))), refusedColor);
    }
  if (keyLabel) keyLabel->text = listening_ ? "..." : std::string(engine::KeyName(bindings.KeyFor(action)));
}

void ControlsReset::Describe(engine::FieldVisitor& v) {
  v.Field("message", message);
  v.Operation("ResetToDefaults", engine::ArgKind::None, [&](const engine::OperationArgument&) { ResetToDefaults(); });
}

void ControlsReset::ResetToDefaults() {
  engine::Engine& engine = engine::Engine::Current();
  engine.input().bindings().ResetToDefaults(engine.settings());
  if (message) message->text = "Every action is back on its default key";
}

}  // namespace game
