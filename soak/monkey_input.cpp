/*
 * Turns a seeded random stream into input events for the engine. In each frame Act first runs the
 * releases that are due, then draws how many events to push and of what kind, and now and then
 * names a scene to load. The held arrays and fingers_ mirror what was pushed, so that a later draw
 * can release it, while releases_ holds presses that end by themselves. Presses that would leave
 * the scene pass through Spares, which drops many of them. The draws share one stream, so adding,
 * removing or reordering one changes the rest of the run for a given seed.
 */
#include "soak/monkey_input.h"

#include <algorithm>
#include <cstdio>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/ui_navigation.h"
#include "soak/monkey_trail.h"

namespace soak {
namespace {

using engine::Vec2;

// The kind is a MonkeyInput::Kind stored as an int. The weight is a share of the sum, not a
// percentage: the weights add up to 943, so a key event has 260 chances in 943.
struct Weighted {
  int kind;
  int weight;
};

// How often each kind of event comes, out of the sum of the weights.
constexpr int kKeyWeight = 260, kMouseMoveWeight = 140, kMouseButtonWeight = 60, kFingerWeight = 100,
              kJoystickWeight = 80, kGamepadWeight = 100, kClickWeight = 120, kTapWeight = 50, kPauseWeight = 12,
              kFocusLostWeight = 1, kLetGoWeight = 20;
// One frame in this many asks for a forced scene load.
constexpr int kForcedLoadOdds = 4000;
// Of a hundred frames: how many carry one event, two, or a burst.
constexpr int kOneEventPercent = 30, kTwoEventsPercent = 12, kBurstPercent = 8;
// A burst is 3 to 8 events; the draw adds 1 to this because the upper end of an integer Range is
// left out.
constexpr int kLongestBurst = 8;
// Of a hundred key presses, this many press a key the game uses.
constexpr int kGameKeyPercent = 75;
// Of a hundred held keys picked again, this many are pressed again (a key repeat), not released.
constexpr int kRepeatPercent = 25;
// A click or a tap is held this many frames at most.
constexpr int kLongestPress = 4;
// Of a hundred clicks while a modal panel shows, this many aim inside it.
constexpr int kModalPercent = 85;
// Of a hundred presses of a button that quits the game, this many stand: otherwise the monkey
// would spend its time starting the game again. A button that leaves the scene or gives the
// run up is spared the same way while the monkey dwells in a scene (a random while after
// arriving), so that it plays each screen, the fight most of all, for a while.
constexpr int kQuitPercent = 2;
// This is for buttons that leave without quitting; during the dwell a quit button is spared every
// time.
constexpr int kLeaveWhileDwellingPercent = 3;
// Counted in calls of Act, one a frame: at 60 frames a second this is 10 seconds to 5 minutes.
constexpr int kShortestDwell = 600, kLongestDwell = 18000;
// This name has to stay in kLeavingOperations too, since Spares lets a button through before it
// asks about quitting when no leaving operation is found.
constexpr std::string_view kQuitOperation = "Quit";
// The operations of the scene switch and the menus that load another scene, and the give-up.
constexpr std::string_view kLeavingOperations[] = {"Load", "LoadIndex", "Back", "Quit", "Over"};
// Of a hundred finger presses, this many land on an on-screen joystick.
constexpr int kOnJoystickPercent = 35;
// The mouse and fingers wander a little beyond the window's edges.
constexpr float kBeyondEdgePixels = 24;
// Applies to each axis, so a diagonal step can reach about 170 pixels.
constexpr float kLongestFingerStep = 120;
// Joystick values go beyond the unit square now and then; the input state clamps them.
constexpr float kJoystickReach = 1.4f;
constexpr float kWildJoystickValue = 1e6f;
constexpr std::string_view kUnknownJoystick = "NoSuchJoystick";
// A pushed stick springs back to the centre within this many frames.
constexpr int kLongestStickHold = 120;

// Keys the menus and the fight read besides the player's bindings.
constexpr engine::Key kFixedGameKeys[] = {engine::Key::Left, engine::Key::Right, engine::Key::Up,   engine::Key::Down,
                                          engine::Key::Enter, engine::Key::Space, engine::Key::Tab, engine::Key::Escape,
                                          engine::Key::F3,    engine::Key::F11};

std::string Point(Vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

// The widest number, -1000000.00 from a wild joystick value, takes 11 characters, so two of them
// fit the buffer with room to spare.
std::string Value(Vec2 v) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return text;
}

// An inactive object ends the descent, so its whole subtree is left out.
void CollectOnScreen(const engine::SceneObject& object, std::vector<const engine::Button*>& buttons) {
  if (!object.activeInHierarchy()) return;
  if (const auto* button = object.GetComponent<engine::Button>(); button && engine::UiNavigation::OnScreen(*button))
    buttons.push_back(button);
  for (const engine::SceneObject* child : object.children()) CollectOnScreen(*child, buttons);
}

// Visits parents before children and inactive objects too; a visitor that wants only active ones
// has to test for that itself.
template <class Visit>
void EachObject(const engine::SceneObject& object, const Visit& visit) {
  visit(object);
  for (const engine::SceneObject* child : object.children()) EachObject(*child, visit);
}

bool Calls(const engine::Button& button, std::string_view operation) {
  return std::any_of(button.onClick.begin(), button.onClick.end(),
                     [&](const engine::OperationBinding& binding) { return binding.operation == operation; });
}

bool LeavesScene(const engine::Button& button) {
  return std::any_of(std::begin(kLeavingOperations), std::end(kLeavingOperations),
                     [&](std::string_view operation) { return Calls(button, operation); });
}

std::optional<Vec2> OnScreen(Vec2 world, const engine::Engine& engine) {
  // Without a main camera there is no screen position, and callers leave that target out.
  const engine::Camera* camera = engine::Camera::main(engine::Engine::Current().world());
  if (!camera) return std::nullopt;
  return camera->WorldToScreen({world.x, world.y, 0}, engine.viewport());
}

}  // namespace

// An empty scene list turns forced loads off, and a busyPercent of 100 or more makes no frame idle
// on purpose. In both cases the matching random draw is not made either.
MonkeyInput::MonkeyInput(std::uint64_t seed, std::vector<std::string> scenes, MonkeyTrail& trail, int busyPercent)
    : random_(seed), scenes_(std::move(scenes)), trail_(trail), busyPercent_(busyPercent) {}

// Mixes each byte into the fingerprint by xor and multiply, as FNV-1a does, so the order of events
// counts as well as their text. The closing newline keeps "ab", "c" apart from "a", "bc". The
// event count goes up with each note, so releases and forced loads are in it.
void MonkeyInput::Note(std::string text) {
  for (unsigned char c : text) fingerprint_ = (fingerprint_ ^ c) * 1099511628211ull;
  fingerprint_ = (fingerprint_ ^ '\n') * 1099511628211ull;
  ++counts_.events;
  trail_.Add(text);
}

// Returns the name of a scene when a forced load is due and loads nothing itself; that is left to
// the caller.
std::optional<std::string> MonkeyInput::Act(engine::Engine& engine) {
  --dwellLeft_;
  // Releases run before new events, so a press made in this frame is still down when the frame is
  // played, even with only one frame left to run.
  RunReleases(engine.input());
  for (int events = EventsThisFrame(); events > 0; --events) Push(PickKind(), engine);
  if (scenes_.empty() || random_.Range(0, kForcedLoadOdds) != 0) return std::nullopt;
  std::string scene = scenes_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(scenes_.size())))];
  ++counts_.forcedLoads;
  Note("load " + scene + " (forced)");
  return scene;
}

// Clears the mirror without pushing any release, so it fits only where the engine's input state
// starts afresh as well; LetGo is the one that pushes releases. The mouse position and the dwell
// are kept.
void MonkeyInput::Forget() {
  keysHeld_ = {};
  mouseHeld_ = {};
  gamepadHeld_ = {};
  fingers_ = {};
  releases_.clear();
  clickPending_ = false;
}

int MonkeyInput::EventsThisFrame() {
  if (busyPercent_ < 100 && random_.Range(0, 100) >= busyPercent_) return 0;
  // One roll is compared with running sums: 0 to 7 is a burst, 8 to 19 two events, 20 to 49 one,
  // and the rest none. That averages about one event a frame before busyPercent_ thins it out.
  int roll = random_.Range(0, 100);
  if (roll < kBurstPercent) return random_.Range(3, kLongestBurst + 1);
  if (roll < kBurstPercent + kTwoEventsPercent) return 2;
  if (roll < kBurstPercent + kTwoEventsPercent + kOneEventPercent) return 1;
  return 0;
}

MonkeyInput::Kind MonkeyInput::PickKind() {
  static constexpr Weighted kWeights[] = {
      {static_cast<int>(Kind::Key), kKeyWeight},           {static_cast<int>(Kind::MouseMove), kMouseMoveWeight},
      {static_cast<int>(Kind::MouseButton), kMouseButtonWeight}, {static_cast<int>(Kind::Finger), kFingerWeight},
      {static_cast<int>(Kind::Joystick), kJoystickWeight}, {static_cast<int>(Kind::Gamepad), kGamepadWeight},
      {static_cast<int>(Kind::Click), kClickWeight},       {static_cast<int>(Kind::Tap), kTapWeight},
      {static_cast<int>(Kind::Pause), kPauseWeight},       {static_cast<int>(Kind::FocusLost), kFocusLostWeight},
      {static_cast<int>(Kind::LetGo), kLetGoWeight}};
  int total = 0;
  for (const Weighted& w : kWeights) total += w.weight;
  // Walks the table, taking off each weight passed: a roll of 300 is not below 260, becomes 40,
  // and 40 is below 140, so it picks MouseMove.
  int roll = random_.Range(0, total);
  for (const Weighted& w : kWeights) {
    if (roll < w.weight) return static_cast<Kind>(w.kind);
    roll -= w.weight;
  }
  // Not reached, because the roll is below the total; it only gives the function a value at its
  // end.
  return Kind::Key;
}

void MonkeyInput::Push(Kind kind, engine::Engine& engine) {
  engine::InputState& input = engine.input();
  switch (kind) {
    case Kind::Key: return PressKey(engine);
    case Kind::MouseMove: return MoveMouse(input, engine.viewport());
    case Kind::MouseButton: return PressMouseButton(engine);
    case Kind::Finger: return MoveFinger(engine);
    case Kind::Joystick: return SetJoystick(engine);
    case Kind::Gamepad: return PressGamepad(engine);
    case Kind::Click: return PressButton(engine, false);
    case Kind::Tap: return PressButton(engine, true);
    case Kind::Pause: return TogglePause(engine);
    case Kind::FocusLost:
      ++counts_.focusLosses;
      input.PushFocusLost();
      return Note("focus lost");
    case Kind::LetGo: return LetGo(engine);
  }
}

engine::Key MonkeyInput::GameKey(const engine::InputState& input) {
  constexpr int kFixed = static_cast<int>(std::size(kFixedGameKeys));
  // The ten fixed keys come first, then one place for each input action: a pick of 12 is action 2.
  // The key is read from the current bindings, so a rebound key is followed.
  int pick = random_.Range(0, kFixed + static_cast<int>(engine::kInputActionCount));
  if (pick < kFixed) return kFixedGameKeys[pick];
  return input.bindings().KeyFor(static_cast<engine::InputAction>(pick - kFixed));
}

// Draws a new dwell, both ends included, which Act counts down and Spares reads.
void MonkeyInput::NewScene() {
  dwellLeft_ = random_.Range(kShortestDwell, kLongestDwell + 1);
}

// True means that the caller must drop the press. No button, or one that leaves no scene, is let
// through without a draw.
bool MonkeyInput::Spares(const engine::Button* button) {
  if (!button || !LeavesScene(*button)) return false;
  const bool quits = Calls(*button, kQuitOperation);
  // Out of 100 presses, during the dwell no quit and 3 other leaving presses stand; after it 2
  // quits and all the others do. With 3, the rolls 0 to 2 stand and 3 to 99 are spared.
  const int stands = dwellLeft_ > 0 ? (quits ? 0 : kLeaveWhileDwellingPercent) : (quits ? kQuitPercent : 100);
  return random_.Range(0, 100) >= stands;
}

bool MonkeyInput::SparesPointAt(engine::Engine& engine, Vec2 pixels) {
  const engine::Camera* camera = engine::Camera::main(engine::Engine::Current().world());
  if (!camera) return false;
  const Vec2 world = camera->ScreenToWorld(pixels, engine.viewport()).xy();
  // The cast gives null when the topmost hit is something other than a button, and the press then
  // goes ahead.
  return Spares(dynamic_cast<const engine::Button*>(engine.ui().HitTest(world)));
}

// Confirm keys act on the focused button, so that is the one to judge.
bool MonkeyInput::SparesConfirm(engine::Engine& engine) { return Spares(engine.ui().navigation().focused()); }

bool MonkeyInput::SparesCancel(engine::Engine& engine) {
  std::vector<const engine::Button*> buttons;
  for (const engine::SceneObject* root : engine.world().roots()) CollectOnScreen(*root, buttons);
  // Only the first Cancel button found that leaves the scene is judged, with a single draw; a
  // Cancel button that merely closes a panel spares nothing.
  for (const engine::Button* button : buttons)
    if (button->shortcut == engine::ButtonShortcut::Cancel && LeavesScene(*button)) return Spares(button);
  return false;
}

void MonkeyInput::PressKey(engine::Engine& engine) {
  engine::InputState& input = engine.input();
  engine::Key key = random_.Range(0, 100) < kGameKeyPercent
                        ? GameKey(input)
                        : static_cast<engine::Key>(random_.Range(0, static_cast<int>(engine::kKeyCount)));
  bool& held = keysHeld_[static_cast<std::size_t>(key)];
  // A key that is up is pressed. One that is down is pressed again 25 times in 100 and otherwise
  // released.
  bool down = !held || random_.Range(0, 100) < kRepeatPercent;
  // Both checks return before `held` is written, so the mirror still agrees with what was pushed.
  // Releases are not checked.
  if (down && (key == engine::Key::Enter || key == engine::Key::Space) && SparesConfirm(engine)) return;
  if (down && key == engine::Key::Escape && SparesCancel(engine)) return;
  held = down;
  input.PushKey(key, down);
  Note("key " + std::string(engine::KeyName(key)) + (down ? " down" : " up"));
}

Vec2 MonkeyInput::AnywhereOn(Vec2 viewport) {
  return {random_.Range(-kBeyondEdgePixels, viewport.x + kBeyondEdgePixels),
          random_.Range(-kBeyondEdgePixels, viewport.y + kBeyondEdgePixels)};
}

void MonkeyInput::MoveMouse(engine::InputState& input, Vec2 viewport) {
  if (clickPending_) return;  // a click in progress keeps the mouse on its button
  Vec2 at = AnywhereOn(viewport);
  mouse_ = at;
  input.PushMouseScreen(at);
  Note("mouse to " + Point(at));
}

void MonkeyInput::PressMouseButton(engine::Engine& engine) {
  engine::InputState& input = engine.input();
  int button = random_.Range(0, engine::InputState::kMouseButtonCount);
  // The left button belongs to the click in progress until RunReleases lets it go.
  if (button == 0 && clickPending_) return;
  bool& held = mouseHeld_[static_cast<std::size_t>(button)];
  // The left button is checked on its release, at the last mouse position. When spared it stays
  // down, and a later draw tries again.
  if (button == 0 && held && SparesPointAt(engine, mouse_)) return;
  held = !held;
  input.PushMouseButton(button, held);
  static constexpr std::string_view kNames[] = {"left", "right", "middle"};
  Note("mouse " + std::string(kNames[button]) + (held ? " down" : " up"));
}

void MonkeyInput::MoveFinger(engine::Engine& engine) {
  engine::InputState& input = engine.input();
  const int id = random_.Range(0, kFingerIds);
  // A reference into fingers_, so setting or resetting it updates the mirror. Empty means that the
  // finger is up, and the only thing it can do then is go down.
  std::optional<Vec2>& finger = fingers_[static_cast<std::size_t>(id)];
  const std::string name = "finger " + std::to_string(id);
  if (!finger) {
    Vec2 at = AnywhereOn(engine.viewport());
    if (random_.Range(0, 100) < kOnJoystickPercent) {
      std::vector<Vec2> sticks;
      for (const engine::SceneObject* root : engine.world().roots())
        EachObject(*root, [&](const engine::SceneObject& object) {
          // EachObject passes inactive objects as well, and a finger should aim only at sticks
          // that are switched on.
          if (object.activeInHierarchy() && object.GetComponent<engine::Joystick>())
            if (auto point = OnScreen(object.position().xy(), engine)) sticks.push_back(*point);
        });
      // With no stick to aim at, the random point drawn above stands.
      if (!sticks.empty()) at = sticks[static_cast<std::size_t>(random_.Range(0, static_cast<int>(sticks.size())))];
    }
    finger = at;
    input.PushPointer(id, at, engine::PointerPhase::Down);
    return Note(name + " down at " + Point(at));
  }
  // A finger that is down lifts one time in three and otherwise moves.
  if (random_.Range(0, 3) == 0) {
    // A spared finger stays down where it is, with nothing pushed or noted.
    if (SparesPointAt(engine, *finger)) return;
    input.PushPointer(id, *finger, engine::PointerPhase::Up);
    finger.reset();
    return Note(name + " up");
  }
  *finger = *finger + Vec2{random_.Range(-kLongestFingerStep, kLongestFingerStep),
                           random_.Range(-kLongestFingerStep, kLongestFingerStep)};
  input.PushPointer(id, *finger, engine::PointerPhase::Move);
  Note(name + " to " + Point(*finger));
}

std::vector<std::string> MonkeyInput::JoystickNames(const engine::World& world) {
  std::vector<std::string> names;
  for (const engine::SceneObject* root : world.roots())
    EachObject(*root, [&](const engine::SceneObject& object) {
      // Each name is listed once, however many joysticks share it, and switched-off joysticks
      // count too.
      if (object.GetComponent<engine::Joystick>() && std::find(names.begin(), names.end(), object.name()) == names.end())
        names.push_back(object.name());
    });
  return names;
}

void MonkeyInput::SetJoystick(engine::Engine& engine) {
  std::vector<std::string> names = JoystickNames(engine.world());
  // Tries a name that is not taken from the scene, and keeps the list from being empty for the
  // draw below.
  names.emplace_back(kUnknownJoystick);
  const std::string& name = names[static_cast<std::size_t>(random_.Range(0, static_cast<int>(names.size())))];
  Vec2 value;
  // One time in six the stick is centred and one time in six it gets a wild value; otherwise it
  // gets a point within a circle of radius 1.4.
  switch (random_.Range(0, 6)) {
    case 0: value = {0, 0}; break;
    case 1: value = {random_.Range(-kWildJoystickValue, kWildJoystickValue), random_.Range(-kWildJoystickValue, kWildJoystickValue)}; break;
    default: value = random_.InsideUnitCircle() * kJoystickReach;
  }
  engine.input().PushJoystick(name, value);
  // An older release for the same stick would centre it before the new push has had its time, so
  // the new one replaces it.
  std::erase_if(releases_, [&](const Release& r) { return r.what == Release::What::Joystick && r.joystick == name; });
  releases_.push_back({Release::What::Joystick, 0, random_.Range(1, kLongestStickHold + 1), {}, name});
  Note("joystick " + name + " " + Value(value));
}

void MonkeyInput::PressGamepad(engine::Engine& engine) {
  engine::InputState& input = engine.input();
  auto button = static_cast<engine::GamepadButton>(random_.Range(0, static_cast<int>(engine::kGamepadButtonCount)));
  bool& held = gamepadHeld_[static_cast<std::size_t>(button)];
  // A confirms and B cancels, so these two are checked when they go down; letting go is not
  // checked.
  if (!held && button == engine::GamepadButton::A && SparesConfirm(engine)) return;
  if (!held && button == engine::GamepadButton::B && SparesCancel(engine)) return;
  held = !held;
  input.PushGamepadButton(button, held);
  Note("gamepad " + std::string(engine::GamepadButtonName(button)) + (held ? " down" : " up"));
}

void MonkeyInput::PressButton(engine::Engine& engine, bool withFinger) {
  // Only one mouse click can be under way, while taps may overlap on different fingers.
  if (!withFinger && clickPending_) return;
  std::vector<const engine::Button*> buttons;
  for (const engine::SceneObject* root : engine.world().roots()) CollectOnScreen(*root, buttons);
  // The remaining 15 in 100 presses keep the buttons behind the modal panel as targets too.
  if (const engine::SceneObject* modal = engine.ui().TopModal(); modal && random_.Range(0, 100) < kModalPercent)
    std::erase_if(buttons, [&](const engine::Button* b) { return !engine::UiNavigation::Inside(b->object(), modal); });
  if (buttons.empty()) return;
  const engine::Button& button = *buttons[static_cast<std::size_t>(random_.Range(0, static_cast<int>(buttons.size())))];
  const auto* rect = button.object().GetComponent<engine::RectSize>();
  Vec2 min, max;
  rect->WorldCorners(min, max);
  // The point may be anywhere on the button, not just its centre, so the edges get pressed too.
  const Vec2 world{random_.Range(min.x, max.x), random_.Range(min.y, max.y)};
  // What is on top there takes the press (a button sliding in may cover another).
  const auto* top = dynamic_cast<const engine::Button*>(engine.ui().HitTest(world));
  // Judged by the button on top, which may not be the one picked: a harmless button can lie under
  // one that leaves the scene.
  if (Spares(top)) return;
  std::optional<Vec2> at = OnScreen(world, engine);
  if (!at) return;
  engine::InputState& input = engine.input();
  const int frames = random_.Range(1, kLongestPress + 1);
  const std::string what = button.object().path() + " at " + Point(*at);
  if (withFinger) {
    const int id = random_.Range(0, kFingerIds);
    if (fingers_[static_cast<std::size_t>(id)]) return;  // that finger is busy
    // Marks the finger as taken, so that MoveFinger treats it as down and another tap cannot use
    // it.
    fingers_[static_cast<std::size_t>(id)] = *at;
    input.PushPointer(id, *at, engine::PointerPhase::Down);
    releases_.push_back({Release::What::Finger, id, frames, *at, {}});
    ++counts_.taps;
    return Note("tap " + what + " with finger " + std::to_string(id));
  }
  // The position goes first, so that the press lands on the button and not where the mouse was.
  input.PushMouseScreen(*at);
  mouse_ = *at;
  // A left button still held from PressMouseButton is let go first, so that the click begins with
  // a fresh press.
  if (mouseHeld_[0]) input.PushMouseButton(0, false);
  input.PushMouseButton(0, true);
  mouseHeld_[0] = true;
  // Holds back mouse moves, left button events and further clicks until RunReleases clears it.
  clickPending_ = true;
  releases_.push_back({Release::What::MouseLeft, 0, frames, *at, {}});
  ++counts_.clicks;
  Note("click " + what);
}

void MonkeyInput::TogglePause(engine::Engine& engine) {
  engine::InputState& input = engine.input();
  // Checked before the count and the draw, so a spared pause leaves no mark in the counts or the
  // trail.
  if (SparesCancel(engine)) return;
  ++counts_.pauses;
  if (random_.Range(0, 2) == 0) {
    const engine::Key pause = input.bindings().KeyFor(engine::InputAction::Pause);
    input.PushKey(pause, true);
    keysHeld_[static_cast<std::size_t>(pause)] = true;
    // With one frame to run, the key comes up at the start of the next Act.
    releases_.push_back({Release::What::Key, static_cast<int>(pause), 1, {}, {}});
    return Note("pause with " + std::string(engine::KeyName(pause)));
  }
  input.PushGamepadButton(engine::GamepadButton::Start, true);
  gamepadHeld_[static_cast<std::size_t>(engine::GamepadButton::Start)] = true;
  releases_.push_back({Release::What::Gamepad, static_cast<int>(engine::GamepadButton::Start), 1, {}, {}});
  Note("pause with the gamepad's Start");
}

// Releases keys, pad buttons and fingers that the mirror holds as down; mouse buttons and
// joysticks are left alone.
void MonkeyInput::LetGo(engine::Engine& engine) {
  engine::InputState& input = engine.input();
  // Reads and clears the mirror in one step, so only keys that were down get a release pushed.
  for (std::size_t k = 0; k < keysHeld_.size(); ++k)
    if (std::exchange(keysHeld_[k], false)) input.PushKey(static_cast<engine::Key>(k), false);
  for (std::size_t b = 0; b < gamepadHeld_.size(); ++b)
    if (std::exchange(gamepadHeld_[b], false)) input.PushGamepadButton(static_cast<engine::GamepadButton>(b), false);
  // A spared finger stays down. Its timed release is dropped below, so it waits for MoveFinger or
  // a later LetGo to lift it.
  for (std::size_t id = 0; id < fingers_.size(); ++id)
    if (fingers_[id] && !SparesPointAt(engine, *fingers_[id])) {
      input.PushPointer(static_cast<int>(id), *fingers_[id], engine::PointerPhase::Up);
      fingers_[id].reset();
    }
  // The click's release must stay, because only it and Forget clear clickPending_. The joystick
  // releases stay because the sticks were not centred here.
  std::erase_if(releases_, [](const Release& r) {
    return r.what != Release::What::MouseLeft && r.what != Release::What::Joystick;
  });
  Note("let go of every key and pad button, and of the fingers");
}

void MonkeyInput::RunReleases(engine::InputState& input) {
  for (Release& release : releases_) {
    // Counts this frame first: an entry made with 3 frames comes due in the third Act after it.
    if (--release.framesLeft > 0) continue;
    switch (release.what) {
      case Release::What::MouseLeft:
        if (mouseHeld_[0]) input.PushMouseButton(0, false);
        mouseHeld_[0] = false;
        // Cleared whether or not the button was still held; otherwise no further click could
        // start.
        clickPending_ = false;
        Note("mouse left up (the click's release)");
        break;
      case Release::What::Finger:
        // MoveFinger may have lifted the finger already. If it only moved it, the tap still ends
        // at the point where it began.
        if (fingers_[static_cast<std::size_t>(release.code)]) {
          input.PushPointer(release.code, release.at, engine::PointerPhase::Up);
          fingers_[static_cast<std::size_t>(release.code)].reset();
          Note("finger " + std::to_string(release.code) + " up (the tap's release)");
        }
        break;
      case Release::What::Key:
        // The key may have come up through PressKey in the meantime, and then nothing is pushed or
        // noted.
        if (std::exchange(keysHeld_[static_cast<std::size_t>(release.code)], false)) {
          input.PushKey(static_cast<engine::Key>(release.code), false);
          Note("key " + std::string(engine::KeyName(static_cast<engine::Key>(release.code))) + " up");
        }
        break;
      case Release::What::Joystick:
        // Sticks have no held mirror, so the centre is pushed without a check.
        input.PushJoystick(release.joystick, {0, 0});
        Note("joystick " + release.joystick + " back to the centre");
        break;
      case Release::What::Gamepad:
        if (std::exchange(gamepadHeld_[static_cast<std::size_t>(release.code)], false)) {
          input.PushGamepadButton(static_cast<engine::GamepadButton>(release.code), false);
          Note("gamepad " + std::string(engine::GamepadButtonName(static_cast<engine::GamepadButton>(release.code))) + " up");
        }
        break;
    }
  }
  // Entries are removed only after the loop, since erasing inside it would upset the iteration.
  // For the same reason no case above may add to releases_.
  std::erase_if(releases_, [](const Release& r) { return r.framesLeft <= 0; });
}

}  // namespace soak
