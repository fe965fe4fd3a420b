/*
 * Holds input in two stages: the Push calls tell the listeners about an event and queue it, and
 * BeginFrame later turns the queue into the state that the getters read. A frame first wipes the
 * last frame's edges and lifted fingers, then applies the queue in order, then advances the
 * smoothed axes from the keys as they now stand. ReleaseHeld and ClearJoysticks skip the queue and
 * change the state at once. Rumble runs the other way: the game's requests merge into one value
 * that waits until it is taken.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace engine {
namespace {

// Enough for a busy frame of mouse moves and key presses without growing in play.
constexpr std::size_t kReservedEvents = 64;

// Tested on both pushing and reading, so a Key cast from an out-of-range number is dropped or
// reads as not down instead of indexing past keys_.
bool IsKey(Key key) { return static_cast<std::size_t>(key) < kKeyCount; }

std::size_t KeyIndex(Key key) { return static_cast<std::size_t>(key); }

bool IsMouseButton(int button) { return button >= 0 && button < InputState::kMouseButtonCount; }

Vec2 ClampToUnitSquare(Vec2 v) {
  // Each component is clamped on its own: (1.5, −0.2) becomes (1, −0.2), and a diagonal (1, 1) is
  // not shortened to length 1.
  return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
}

}  // namespace

void InputState::PressState::Press() {
  // Returning before wentDown is set keeps key repeat from reporting a new press in each frame.
  if (held) return;
  held = true;
  wentDown = true;
}

void InputState::PressState::Release() {
  // A release without a press leaves no edge, for instance when the key-up arrives after
  // ReleaseHeld has already let the key go.
  if (!held) return;
  held = false;
  wentUp = true;
}

// BeginFrame's clear() keeps the capacity, so the queue allocates again only when a frame brings
// more events than it has yet had room for.
InputState::InputState() { pending_.reserve(kReservedEvents); }

void InputState::PushKey(Key key, bool down) {
  if (!IsKey(key)) return;
  // Listeners run inside the push, after the range check. They must not add or remove listeners
  // from a callback, as that would upset this walk over the vector.
  for (InputListener* listener : listeners_) listener->OnKey(key, down);
  pending_.push_back({.type = EventType::Key, .down = down, .code = static_cast<int>(key)});
}

void InputState::PushMouseButton(int button, bool down) {
  if (!IsMouseButton(button)) return;
  for (InputListener* listener : listeners_) listener->OnMouseButton(button, down);
  pending_.push_back({.type = EventType::MouseButton, .down = down, .code = button});
}

void InputState::PushMouseScreen(Vec2 pixels) {
  for (InputListener* listener : listeners_) listener->OnMouseScreen(pixels);
  pending_.push_back({.type = EventType::MouseMove, .position = pixels});
}

void InputState::PushPointer(int pointerId, Vec2 pixels, PointerPhase phase) {
  for (InputListener* listener : listeners_) listener->OnPointer(pointerId, pixels, phase);
  pending_.push_back(
      {.type = EventType::Pointer, .phase = phase, .code = pointerId, .position = pixels});
}

void InputState::PushJoystick(std::string_view joystickName, Vec2 value) {
  for (InputListener* listener : listeners_) listener->OnJoystick(joystickName, value);
  // The name becomes an index now, so the caller's string need not outlive the call. Slots are
  // never erased, so the index still fits when the event is applied. Listeners got the value
  // before clamping.
  int slot = static_cast<int>(JoystickSlotFor(joystickName));
  pending_.push_back(
      {.type = EventType::Joystick, .code = slot, .position = ClampToUnitSquare(value)});
}

void InputState::PushGamepadButton(GamepadButton button, bool down) {
  if (static_cast<std::size_t>(button) >= kGamepadButtonCount) return;
  for (InputListener* listener : listeners_) listener->OnGamepadButton(button, down);
  pending_.push_back({.type = EventType::GamepadButton, .down = down, .code = static_cast<int>(button)});
}

void InputState::PushFocusLost() {
  for (InputListener* listener : listeners_) listener->OnFocusLost();
  pending_.push_back({.type = EventType::FocusLost});
}

void InputState::AddListener(InputListener* listener) {
  // Refusing duplicates means a listener hears an event once.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void InputState::RemoveListener(InputListener* listener) { std::erase(listeners_, listener); }

void InputState::NotifyViewport(Vec2 pixels, float pixelsPerPoint) {
  for (InputListener* listener : listeners_) listener->OnViewport(pixels, pixelsPerPoint);
}

// Edges go along with the held flags, so keys let go here give no GetKeyUp. Queued mouse moves and
// joystick values are lost too; those already applied stay.
void InputState::ReleaseHeld() {
  pending_.clear();
  keys_.fill({});
  mouseButtons_.fill({});
  gamepadButtons_.fill({});
  pointers_.fill({});
  pointerCount_ = 0;
  focusLost_ = false;
  horizontal_.Reset();
  vertical_.Reset();
}

void InputState::ClearJoysticks() {
  // Only the value goes: queued events refer to slots by index, so the slots must stay. A joystick
  // event still in the queue sets its value again at the next BeginFrame.
  for (JoystickSlot& slot : joysticks_) slot.value.reset();
}

std::vector<std::pair<std::string, Vec2>> InputState::JoystickValues() const {
  std::vector<std::pair<std::string, Vec2>> values;
  for (const JoystickSlot& slot : joysticks_)
    if (slot.value) values.emplace_back(slot.name, *slot.value);
  return values;
}

void InputState::BeginFrame(float unscaledDt) {
  ClearEdges();
  // Must run before the queue is applied: a finger lifted by this frame's events then stays
  // listed, with wentUp set, until the next BeginFrame.
  DropLiftedPointers();
  for (const Event& event : pending_) Apply(event);
  pending_.clear();
  // Comes after the events, so a key pressed since the last frame already moves its axis: from
  // rest, at sensitivity 3 and 1/60 s, to 0.05.
  horizontal_.Advance(RawAxis(Axis::Horizontal), unscaledDt);
  vertical_.Advance(RawAxis(Axis::Vertical), unscaledDt);
}

// Indexes with `code` unchecked: the Push calls have dropped keys and buttons out of range, and
// JoystickSlotFor has made the slot.
void InputState::Apply(const Event& event) {
  switch (event.type) {
    case EventType::Key: {
      PressState& key = keys_[static_cast<std::size_t>(event.code)];
      event.down ? key.Press() : key.Release();
      break;
    }
    case EventType::MouseButton: {
      PressState& button = mouseButtons_[static_cast<std::size_t>(event.code)];
      event.down ? button.Press() : button.Release();
      break;
    }
    case EventType::MouseMove:
      mouseScreen_ = event.position;
      break;
    case EventType::Pointer:
      ApplyPointer(event.code, event.position, event.phase);
      break;
    case EventType::Joystick:
      joysticks_[static_cast<std::size_t>(event.code)].value = event.position;
      break;
    case EventType::GamepadButton: {
      PressState& button = gamepadButtons_[static_cast<std::size_t>(event.code)];
      event.down ? button.Press() : button.Release();
      break;
    }
    case EventType::FocusLost:
      focusLost_ = true;
      break;
  }
}

void InputState::ApplyPointer(int id, Vec2 pixels, PointerPhase phase) {
  Pointer* pointer = FindPointer(id);
  if (phase == PointerPhase::Down) {
    if (!pointer) {
      // A finger dropped here has no entry, so its later moves and its lift are ignored too, even
      // if a place has come free.
      if (pointerCount_ == kMaxPointers) return;
      // The place may still hold the data of an earlier finger, so the whole entry is reset.
      pointer = &pointers_[pointerCount_++];
      *pointer = Pointer{.id = id};
    }
    // A second Down of a held finger only moves it. A finger lifted and pressed again within one
    // frame keeps its entry and ends up held, with both edges set.
    if (!pointer->held) pointer->wentDown = true;
    pointer->held = true;
    pointer->position = pixels;
    return;
  }
  // Moves and lifts of a finger that is not down (a hovering mouse) are not pointer input.
  if (!pointer || !pointer->held) return;
  // Set before the phase is looked at, so a lift also records where the finger left.
  pointer->position = pixels;
  if (phase == PointerPhase::Up) {
    pointer->held = false;
    pointer->wentUp = true;
  }
}

void InputState::ClearEdges() {
  for (PressState& key : keys_) key.ClearEdges();
  for (PressState& button : mouseButtons_) button.ClearEdges();
  for (PressState& button : gamepadButtons_) button.ClearEdges();
  focusLost_ = false;
  for (std::size_t i = 0; i < pointerCount_; ++i) {
    pointers_[i].wentDown = false;
    pointers_[i].wentUp = false;
  }
}

// Called after ClearEdges: a finger that is not held was lifted last frame.
void InputState::DropLiftedPointers() {
  // remove_if keeps the order of those that remain, which Pointers() promises: with 7 lifted, 4,
  // 7, 9 becomes 4, 9 and the count 2.
  auto end = std::remove_if(pointers_.begin(), pointers_.begin() + pointerCount_,
                            [](const Pointer& p) { return !p.held; });
  pointerCount_ = static_cast<std::size_t>(end - pointers_.begin());
}

// Searches only the first pointerCount_ entries, since those past them are stale. The result
// points into the array, and DropLiftedPointers may move another finger into its place.
Pointer* InputState::FindPointer(int id) {
  auto end = pointers_.begin() + pointerCount_;
  auto found = std::find_if(pointers_.begin(), end, [id](const Pointer& p) { return p.id == id; });
  return found == end ? nullptr : &*found;
}

std::size_t InputState::JoystickSlotFor(std::string_view name) {
  auto found = std::find_if(joysticks_.begin(), joysticks_.end(),
                            [name](const JoystickSlot& slot) { return slot.name == name; });
  if (found != joysticks_.end()) return static_cast<std::size_t>(found - joysticks_.begin());
  // A new slot has no value until BeginFrame applies the event, so until then the joystick reads
  // as absent.
  joysticks_.push_back({std::string(name), std::nullopt});
  return joysticks_.size() - 1;
}

bool InputState::GetKey(Key key) const { return IsKey(key) && keys_[KeyIndex(key)].held; }

bool InputState::GetKeyDown(Key key) const { return IsKey(key) && keys_[KeyIndex(key)].wentDown; }

bool InputState::GetKeyUp(Key key) const { return IsKey(key) && keys_[KeyIndex(key)].wentUp; }

bool InputState::GetMouseButton(int button) const {
  return IsMouseButton(button) && mouseButtons_[static_cast<std::size_t>(button)].held;
}

bool InputState::GetMouseButtonDown(int button) const {
  return IsMouseButton(button) && mouseButtons_[static_cast<std::size_t>(button)].wentDown;
}

bool InputState::GetGamepadButton(GamepadButton button) const {
  auto index = static_cast<std::size_t>(button);
  return index < kGamepadButtonCount && gamepadButtons_[index].held;
}

bool InputState::GetGamepadButtonDown(GamepadButton button) const {
  auto index = static_cast<std::size_t>(button);
  return index < kGamepadButtonCount && gamepadButtons_[index].wentDown;
}

std::optional<Vec2> InputState::JoystickOverride(std::string_view name) const {
  for (const JoystickSlot& slot : joysticks_) {
    // Empty for a cleared joystick as for an unknown name; a centred stick still returns (0, 0).
    if (slot.name == name) return slot.value;
  }
  return std::nullopt;
}

float InputState::GetAxisRaw(std::string_view axis) const {
  auto named = AxisNamed(axis);
  return named ? RawAxis(*named) : 0.0f;
}

float InputState::GetAxis(std::string_view axis) const {
  auto named = AxisNamed(axis);
  if (!named) return 0;
  // Stays the same between BeginFrame calls, barring ReleaseHeld, while GetAxisRaw works from the
  // held keys and current bindings at each call.
  return *named == Axis::Horizontal ? horizontal_.value() : vertical_.value();
}

void InputState::SetAxisSensitivity(float unitsPerSecond) {
  horizontal_.SetSensitivity(unitsPerSecond);
  vertical_.SetSensitivity(unitsPerSecond);
}

std::optional<InputState::Axis> InputState::AxisNamed(std::string_view name) {
  if (name == "Horizontal") return Axis::Horizontal;
  if (name == "Vertical") return Axis::Vertical;
  return std::nullopt;
}

float InputState::RawAxis(Axis axis) const {
  const KeyBindings& b = bindings_;
  // The arrow keys are fixed alternatives that work whatever the actions are bound to. Joystick
  // values play no part.
  return axis == Axis::Horizontal
             ? Direction(b.KeyFor(InputAction::MoveLeft), Key::Left, b.KeyFor(InputAction::MoveRight), Key::Right)
             : Direction(b.KeyFor(InputAction::MoveDown), Key::Down, b.KeyFor(InputAction::MoveUp), Key::Up);
}

float InputState::Direction(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const {
  float value = 0;
  // Two keys for one side count once: D with → gives 1, not 2, and A with → gives 0.
  if (GetKey(negative) || GetKey(negativeAlt)) value -= 1;
  if (GetKey(positive) || GetKey(positiveAlt)) value += 1;
  return value;
}

void InputState::RequestRumble(float strength, float seconds) {
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(strength > 0) || !(seconds > 0)) return;
  Rumble request{std::min(strength, 1.0f), seconds};
  // Strength and length are maximised separately: 0.3 for 1 s and 0.8 for 0.2 s become 0.8 for 1
  // s. BeginFrame does not clear the request, so merging goes on until TakeRumble.
  if (rumble_) request = {std::max(rumble_->strength, request.strength), std::max(rumble_->seconds, request.seconds)};
  rumble_ = request;
}

// Taking empties the request, so a second call without a new one returns nothing.
std::optional<InputState::Rumble> InputState::TakeRumble() { return std::exchange(rumble_, std::nullopt); }

}  // namespace engine
