/*
 * Turns JSON into a list of typed events sorted by time, then plays it into a running engine.
 * Read, Parse and FromJson differ only in where the JSON comes from and whether lines are known;
 * they meet in Build, which checks the top level and hands each event to ParseEvent. Reading is
 * strict: one bad event or unknown key refuses the whole script, with a message that says where.
 * Afterwards ApplyDue moves the cursor next_ forward through the sorted events and Apply passes
 * each one to the engine. What depends on the scene, such as a camera, a joystick or a button, is
 * looked up only at that moment.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/data/data_catalog.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"

namespace app {
namespace {

using engine::Json;

// A frame's time is known only as a sum of float steps; an event on a frame's exact time
// belongs to that frame.
constexpr double kTimeTolerance = 1e-9;
// Larger than any display, small enough that the layout's arithmetic stays sound.
constexpr double kLargestViewport = 16384;
// A screen's pixels per point, from a coarse window to the densest phone.
constexpr double kFewestPixelsPerPoint = 0.25;
constexpr double kMostPixelsPerPoint = 8;
// Positions past these are no place the mouse or a finger can be, and would break the camera's
// float arithmetic (a world position of 1e300 turns the gun's aim into NaN).
constexpr double kFarthestWorld = 1e6;
// 4 * 16384 = 65536 pixels either way, so a pointer may lie well outside even the largest window.
constexpr double kFarthestPixel = 4 * kLargestViewport;

// The position in this table is the button number given to PushMouseButton: left 0, right 1,
// middle 2. Reordering the names would change which button a script presses.
constexpr std::string_view kMouseButtons[] = {"left", "right", "middle"};
// In the order of engine::PointerPhase.
constexpr std::string_view kPointerPhases[] = {"down", "move", "up"};

// The pointer leads into `data` and lives no longer than it does; a missing key gives null, which
// the callers use to tell the kinds of event apart.
const Json* Member(const Json& data, std::string_view key) {
  auto it = data.find(key);
  return it == data.end() ? nullptr : &*it;
}

// The callers list "at" as well, since this looks at every key of the event. It catches
// misspellings and also two kinds in one event: {"at": 1, "key": "D", "down": true, "mouse": [0,
// 0]} is read as a key event and refused for its unknown key "mouse".
bool OnlyKeys(const Json& data, std::initializer_list<std::string_view> keys, std::string& problem) {
  for (auto it = data.begin(); it != data.end(); ++it)
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
      problem = "unknown key \"" + it.key() + "\"";
      return false;
    }
  return true;
}

// The optional keeps "released" apart from "not given": for "down": false it holds a value, so a
// caller's test of !down fails only when the key is missing or no boolean.
std::optional<bool> Down(const Json& data, std::string& problem) {
  const Json* down = Member(data, "down");
  if (!down || !down->is_boolean()) {
    problem = "needs \"down\": true or false";
    return std::nullopt;
  }
  return down->get<bool>();
}

// A number that is finite as a float, within `limit` of 0.
bool FitsFloat(const Json& value, double limit) {
  // The type is tested first because reading a double out of a text or an array throws. The limit
  // is compared as a double, before any rounding to float.
  return value.is_number() && std::isfinite(static_cast<float>(value.get<double>())) &&
         std::fabs(value.get<double>()) <= limit;
}

std::optional<float> Number(const Json& data, std::string_view key, std::string& problem) {
  const Json* value = Member(data, key);
  if (!value || !FitsFloat(*value, std::numeric_limits<float>::max())) {
    problem = "needs \"" + std::string(key) + "\": a number";
    return std::nullopt;
  }
  return static_cast<float>(value->get<double>());
}

// [x, y], each part within `limit` of 0.
std::optional<engine::Vec2> Position(const Json* value, double limit) {
  if (!value || !value->is_array() || value->size() != 2 || !FitsFloat((*value)[0], limit) ||
      !FitsFloat((*value)[1], limit))
    return std::nullopt;
  return engine::Vec2{(*value)[0].get<float>(), (*value)[1].get<float>()};
}

// Goes through an integer so that messages show 1000000 and not 1000000.000000; it suits the
// whole-number limits used here.
std::string Limit(double limit) { return std::to_string(static_cast<long long>(limit)); }

// "file:line", or "file" for a recording held in memory (line 0).
std::string Located(const std::string& file, int line) {
  return file + (line > 0 ? ":" + std::to_string(line) : std::string());
}
std::string At(const std::string& file, int line) { return Located(file, line) + ": "; }

// "screen": [x, y] in window pixels.
std::optional<engine::Vec2> Pixels(const Json& data, std::string& problem) {
  std::optional<engine::Vec2> pixels = Position(Member(data, "screen"), kFarthestPixel);
  if (!pixels)
    problem =
        "needs \"screen\": window pixels [x, y], each from -" + Limit(kFarthestPixel) + " to " + Limit(kFarthestPixel);
  return pixels;
}

}  // namespace

std::optional<InputScript> InputScript::Read(const std::filesystem::path& file, std::string& error) {
  engine::ProblemList problems;
  std::string text;
  if (!engine::DataCatalog::ReadFile(file, text, problems, engine::DataCatalog::kMaxRecordingBytes)) {
    error = problems.items().front().Format();
    return std::nullopt;
  }
  // u8string may return a string of char8_t, which does not convert to std::string, so the bytes
  // are copied one by one. The name stays UTF-8 on every platform.
  auto name = file.u8string();
  return Parse(std::string(name.begin(), name.end()), text, error);
}

std::optional<InputScript> InputScript::Parse(std::string fileName, std::string_view text, std::string& error) {
  engine::JsonDocument document(fileName, text);
  if (!document.ok()) {
    error = document.error()->Format();
    return std::nullopt;
  }
  // The lambda refers to the local document, and the events are parts of its tree. Both hold
  // because Build calls it only before returning and keeps text and numbers rather than pointers
  // into the JSON.
  return Build(std::move(fileName), document.root(), [&](const Json& event) { return document.LineOf(event); }, error);
}

std::optional<InputScript> InputScript::FromJson(std::string fileName, const Json& root, std::string& error) {
  // There is no text behind this JSON, so every line is 0 and Located leaves the number out.
  return Build(std::move(fileName), root, [](const Json&) { return 0; }, error);
}

// Order matters inside: the "file:line" texts are made while fileName still holds the name, which
// is then moved into the script. Messages about events therefore use script.file_.
std::optional<InputScript> InputScript::Build(std::string fileName, const Json& root, const std::function<int(const Json&)>& lineOf,
                                              std::string& error) {
  const Json* events = root.is_object() ? Member(root, "events") : nullptr;
  const Json* version = root.is_object() ? Member(root, "dataVersion") : nullptr;
  const Json* start = root.is_object() ? Member(root, "start") : nullptr;
  const Json* trial = root.is_object() ? Member(root, "trialCharacter") : nullptr;
  const Json* seed = root.is_object() ? Member(root, "seed") : nullptr;
  // What a kept recording is of (a daily attempt's time and score): not played.
  const Json* about = root.is_object() ? Member(root, "about") : nullptr;
  // Counts the known keys that are present, so that any other key makes root.size() larger.
  // {"events": [], "seed": "7", "note": 1} expects 2, has 3 and is refused. A new top-level key
  // has to be added to this sum, or files that hold it will not load.
  const std::size_t expected = 1 + (version ? 1 : 0) + (start ? 1 : 0) + (trial ? 1 : 0) + (seed ? 1 : 0) + (about ? 1 : 0);
  if (!events || !events->is_array() || root.size() != expected || (version && !version->is_string()) ||
      (trial && !trial->is_string())) {
    error = fileName + ": an input file holds {\"events\": [...]}, and a recording its \"dataVersion\" too"
                       " (with its \"seed\", the \"start\" of a recorded scene, the \"trialCharacter\" of a bot run)";
    return std::nullopt;
  }
  InputScript script;
  if (version) script.dataVersion_ = version->get<std::string>();
  if (trial) script.trialCharacter_ = trial->get<std::string>();
  if (seed) {
    // Text, as a start's seed is: a JSON number does not keep 64 bits everywhere.
    const std::string text = seed->is_string() ? seed->get<std::string>() : std::string();
    // from_chars takes neither a sign nor leading spaces for an unsigned value and stops at the
    // first character that is no digit. "12x" leaves `end` before the x, "-1" fails at once, and
    // 18446744073709551616, one past the largest value, reports a range error. A seed written as a
    // JSON number arrives here as empty text and is refused too.
    std::uint64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size()) {
      error = At(fileName, lineOf(*seed)) + "the recording's \"seed\" is a whole number from 0 as text (\"DIGITS\"), not " +
              engine::JsonDocument::Show(*seed);
      return std::nullopt;
    }
    script.seed_ = value;
  }
  if (seed) script.seedWhere_ = Located(fileName, lineOf(*seed));
  if (start) {
    std::string problem;
    script.start_ = engine::SceneStart::FromJson(*start, problem);
    if (!script.start_) {
      error = At(fileName, lineOf(*start)) + problem;
      return std::nullopt;
    }
  }
  if (start) script.startWhere_ = Located(fileName, lineOf(*start));
  if (trial) script.trialWhere_ = Located(fileName, lineOf(*trial));
  script.file_ = std::move(fileName);
  for (std::size_t i = 0; i < events->size(); ++i) {
    std::string problem;
    auto event = ParseEvent((*events)[i], i, problem);
    if (!event) {
      error = At(script.file_, lineOf((*events)[i])) + "event " + std::to_string(i) + ": " + problem;
      return std::nullopt;
    }
    script.events_.push_back(std::move(*event));
    // Filled in file order and not sorted with events_, so it has to be read with Event::index and
    // not with a position in events_.
    script.lines_.push_back(lineOf((*events)[i]));
  }
  // Stable, so that events of equal time keep the file's order, for example a mouse move before
  // the press at the same "at". Times 1.0, 0.5, 1.0 with indices 0, 1, 2 end up in the order 1, 0,
  // 2.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.at < b.at; });
  return script;
}

// The first kind of key found in the chain below decides what the event is, and OnlyKeys then
// refuses whatever does not belong to that kind. The branch for "pointer" has to stay ahead of the
// one for "screen", because a pointer event holds a "screen" too and would otherwise be taken for
// a mouse position.
std::optional<InputScript::Event> InputScript::ParseEvent(const Json& data, std::size_t index, std::string& problem) {
  if (!data.is_object()) {
    problem = "expected an object {\"at\": SECONDS, …}";
    return std::nullopt;
  }
  const Json* at = Member(data, "at");
  if (!at || !at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0) {
    problem = "needs \"at\": seconds from 0";
    return std::nullopt;
  }
  // ClickEvent only fills the place of the action; each branch that succeeds puts its own in.
  Event event{at->get<double>(), ClickEvent{}, index};
  if (const Json* key = Member(data, "key")) {
    auto found = key->is_string() ? engine::KeyFromName(key->get_ref<const std::string&>()) : std::nullopt;
    if (!found) {
      problem = "unknown key name " + engine::JsonDocument::Show(*key);
      return std::nullopt;
    }
    auto down = Down(data, problem);
    if (!down || !OnlyKeys(data, {"at", "key", "down"}, problem)) return std::nullopt;
    event.action = KeyEvent{*found, *down};
  } else if (const Json* button = Member(data, "button")) {
    auto found = button->is_string()
                     ? std::find(std::begin(kMouseButtons), std::end(kMouseButtons), button->get<std::string>())
                     : std::end(kMouseButtons);
    if (found == std::end(kMouseButtons)) {
      problem = "\"button\" is \"left\", \"right\" or \"middle\"";
      return std::nullopt;
    }
    auto down = Down(data, problem);
    if (!down || !OnlyKeys(data, {"at", "button", "down"}, problem)) return std::nullopt;
    event.action = MouseButtonEvent{static_cast<int>(found - std::begin(kMouseButtons)), *down};
  } else if (const Json* mouse = Member(data, "mouse")) {
    std::optional<engine::Vec2> world = Position(mouse, kFarthestWorld);
    if (!world) {
      problem =
          "\"mouse\" is a world position [x, y], each from -" + Limit(kFarthestWorld) + " to " + Limit(kFarthestWorld);
      return std::nullopt;
    }
    if (!OnlyKeys(data, {"at", "mouse"}, problem)) return std::nullopt;
    event.action = MouseEvent{*world};
  } else if (const Json* pointer = Member(data, "pointer")) {
    const Json* phase = Member(data, "phase");
    auto found = phase && phase->is_string()
                     ? std::find(std::begin(kPointerPhases), std::end(kPointerPhases), phase->get<std::string>())
                     : std::end(kPointerPhases);
    // A bad "screen" sets `problem` here, but a bad id or phase is reported first and overwrites
    // it. The test of `pixels` therefore comes after that one.
    auto pixels = Pixels(data, problem);
    constexpr auto kLowestId = std::numeric_limits<std::int32_t>::min(),
                   kHighestId = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are compared as unsigned. Read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass as a valid id. Past this check the value
    // fits an int, so get<int>() below loses nothing.
    const bool idFits = pointer->is_number_unsigned()
                            ? pointer->get<std::uint64_t>() <= std::uint64_t{kHighestId}
                            : pointer->is_number_integer() && pointer->get<std::int64_t>() >= kLowestId &&
                                  pointer->get<std::int64_t>() <= kHighestId;
    if (!idFits || found == std::end(kPointerPhases)) {
      problem = "a pointer event is {\"pointer\": ID, \"phase\": \"down\", \"move\" or \"up\", \"screen\": [x, y]}";
      return std::nullopt;
    }
    if (!pixels || !OnlyKeys(data, {"at", "pointer", "phase", "screen"}, problem)) return std::nullopt;
    // The cast relies on kPointerPhases having the order of the enum: "up" is found at position 2
    // and becomes the phase with value 2.
    event.action = PointerEvent{pointer->get<int>(), static_cast<engine::PointerPhase>(found - std::begin(kPointerPhases)), *pixels};
  } else if (Member(data, "screen")) {
    auto pixels = Pixels(data, problem);
    if (!pixels || !OnlyKeys(data, {"at", "screen"}, problem)) return std::nullopt;
    event.action = ScreenMouseEvent{*pixels};
  } else if (const Json* joystick = Member(data, "joystick")) {
    if (!joystick->is_string() || joystick->get_ref<const std::string&>().empty()) {
      problem = "\"joystick\" is the joystick object's name";
      return std::nullopt;
    }
    auto h = Number(data, "h", problem);
    // "v" is read only once "h" is good, so that the message names the first part that is wrong.
    // Testing v alone then covers both.
    auto v = h ? Number(data, "v", problem) : std::nullopt;
    if (!v || !OnlyKeys(data, {"at", "joystick", "h", "v"}, problem)) return std::nullopt;
    event.action = JoystickEvent{joystick->get<std::string>(), {*h, *v}};
  } else if (const Json* gamepad = Member(data, "gamepad")) {
    auto found = gamepad->is_string() ? engine::GamepadButtonFromName(gamepad->get_ref<const std::string&>()) : std::nullopt;
    if (!found) {
      problem = "unknown gamepad button " + engine::JsonDocument::Show(*gamepad) + " (A, B, X, Y, Back, Start, " +
                "LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight)";
      return std::nullopt;
    }
    auto down = Down(data, problem);
    if (!down || !OnlyKeys(data, {"at", "gamepad", "down"}, problem)) return std::nullopt;
    event.action = GamepadEvent{*found, *down};
  } else if (const Json* focus = Member(data, "focus")) {
    if (!focus->is_string() || focus->get_ref<const std::string&>() != "lost") {
      problem = "\"focus\" is \"lost\" (the window lost the input focus)";
      return std::nullopt;
    }
    if (!OnlyKeys(data, {"at", "focus"}, problem)) return std::nullopt;
    event.action = FocusLostEvent{};
  } else if (const Json* click = Member(data, "click")) {
    if (!click->is_string() || click->get_ref<const std::string&>().empty()) {
      problem = "\"click\" is a button's object path";
      return std::nullopt;
    }
    if (!OnlyKeys(data, {"at", "click"}, problem)) return std::nullopt;
    event.action = ClickEvent{click->get<std::string>()};
  } else if (const Json* viewport = Member(data, "viewport")) {
    // The size is tested before the elements are read, and each element's type before its value.
    // The lower bound of 1 keeps out empty and negative windows.
    bool shapeOk = viewport->is_array() && viewport->size() == 2 && (*viewport)[0].is_number() && (*viewport)[1].is_number() &&
                   (*viewport)[0].get<double>() >= 1 && (*viewport)[1].get<double>() >= 1 &&
                   (*viewport)[0].get<double>() <= kLargestViewport && (*viewport)[1].get<double>() <= kLargestViewport;
    if (!shapeOk) {
      problem = "\"viewport\" is the window's size in pixels [width, height], each 1 to " + std::to_string(static_cast<int>(kLargestViewport));
      return std::nullopt;
    }
    if (!OnlyKeys(data, {"at", "viewport", "pixelsPerPoint"}, problem)) return std::nullopt;
    // Leaving the density out means 1, not the density of an earlier event: a script that resizes
    // a dense screen has to repeat "pixelsPerPoint" each time.
    float pixelsPerPoint = 1;
    if (const Json* density = Member(data, "pixelsPerPoint")) {
      // Written as a negated range so that NaN is refused as well, since it fails both
      // comparisons. The message below spells out 0.25 and 8 by hand and has to follow the
      // constants.
      if (!density->is_number() || !(density->get<double>() >= kFewestPixelsPerPoint && density->get<double>() <= kMostPixelsPerPoint)) {
        problem = "\"pixelsPerPoint\" is how many pixels make one of the screen's points, 0.25 to 8";
        return std::nullopt;
      }
      pixelsPerPoint = density->get<float>();
    }
    event.action = ViewportEvent{{(*viewport)[0].get<float>(), (*viewport)[1].get<float>()}, pixelsPerPoint};
  } else {
    problem = "needs one of \"key\", \"button\", \"mouse\", \"screen\", \"pointer\", \"joystick\", \"gamepad\", "
              "\"focus\", \"click\" or \"viewport\"";
    return std::nullopt;
  }
  return event;
}

namespace {

// Shown or hidden: a script may move a joystick that the desktop controls keep out of sight.
bool HoldsJoystickNamed(const engine::SceneObject& object, std::string_view name) {
  // Needs the name and the component on the same object; one that only shares the name does not
  // end the search, which goes on through its children.
  if (object.name() == name && object.GetComponent<engine::Joystick>()) return true;
  for (const engine::SceneObject* child : object.children())
    if (HoldsJoystickNamed(*child, name)) return true;
  return false;
}

bool HasJoystickNamed(const engine::World& world, std::string_view name) {
  for (const engine::SceneObject* root : world.roots())
    if (HoldsJoystickNamed(*root, name)) return true;
  return false;
}

}  // namespace

// Several events may fall due in one call, and they are applied in sorted order. On a failure
// those before it stay applied, and those after it wait for another call.
bool InputScript::ApplyDue(double unscaledTime, engine::Engine& engine, std::string& error) {
  // With the tolerance, a frame at 0.9999999995 s still takes an event set for 1.0 s; without it
  // the event would slip to the next frame.
  while (next_ < events_.size() && events_[next_].at <= unscaledTime + kTimeTolerance) {
    // The cursor moves on before the event is applied, so a failed event is not tried again, and
    // finished() can be true after the last one failed.
    const Event& event = events_[next_++];
    std::string problem;
    if (!Apply(event, engine, problem)) {
      error = Where(event) + problem;
      return false;
    }
  }
  return true;
}

// Names the event by its place in the file, which is what the writer of a script can look up, and
// not by its place after sorting.
std::string InputScript::Where(const Event& event) const {
  return At(file_, lines_[event.index]) + "event " + std::to_string(event.index) + ": ";
}

// Changes the engine but not the script; the cursor belongs to ApplyDue. A new kind of event needs
// a branch here as well as in ParseEvent, since one that matches no branch would return true
// without doing anything.
bool InputScript::Apply(const Event& event, engine::Engine& engine, std::string& problem) const {
  engine::InputState& input = engine.input();
  if (const auto* key = std::get_if<KeyEvent>(&event.action)) {
    input.PushKey(key->key, key->down);
  } else if (const auto* button = std::get_if<MouseButtonEvent>(&event.action)) {
    input.PushMouseButton(button->button, button->down);
  } else if (const auto* mouse = std::get_if<MouseEvent>(&event.action)) {
    // The world position becomes pixels with the camera and viewport of this moment, and is pushed
    // once. If the camera moves later, the pushed pixels stay as they are until another mouse
    // event.
    engine::Camera* camera = engine::Camera::main(engine.world());
    if (!camera) {
      problem = "no main camera to place the mouse with";
      return false;
    }
    input.PushMouseScreen(camera->WorldToScreen(mouse->world, engine.viewport()));
  } else if (const auto* screen = std::get_if<ScreenMouseEvent>(&event.action)) {
    input.PushMouseScreen(screen->pixels);
  } else if (const auto* pointer = std::get_if<PointerEvent>(&event.action)) {
    input.PushPointer(pointer->id, pointer->pixels, pointer->phase);
  } else if (const auto* joystick = std::get_if<JoystickEvent>(&event.action)) {
    // Checked here because input is pushed by name alone: a misspelled name ends the script with a
    // message.
    if (!HasJoystickNamed(engine.world(), joystick->joystick)) {
      problem = "no joystick named \"" + joystick->joystick + "\" in the scene";
      return false;
    }
    input.PushJoystick(joystick->joystick, joystick->value);
  } else if (const auto* gamepad = std::get_if<GamepadEvent>(&event.action)) {
    input.PushGamepadButton(gamepad->button, gamepad->down);
  } else if (std::holds_alternative<FocusLostEvent>(event.action)) {
    input.PushFocusLost();
  } else if (const auto* click = std::get_if<ClickEvent>(&event.action)) {
    engine::SceneObject* object = engine.world().FindPath(click->path);
    engine::Button* target = object ? object->GetComponent<engine::Button>() : nullptr;
    // A target implies an object, so object can be used after the first test. The two failures get
    // different messages: "no button at" for a wrong path or an object without a button, "the
    // button at … is inactive" for one that is there but not active.
    if (!target || !object->activeInHierarchy()) {
      problem = std::string(target ? "the button at \"" : "no button at \"") + click->path + "\"" +
                (target ? " is inactive" : "") + " at " + std::to_string(event.at) + " s";
      return false;
    }
    // Calls the button directly, with no pointer involved, so the click does not depend on where
    // the button lies in the window.
    target->Click();
  } else if (const auto* viewport = std::get_if<ViewportEvent>(&event.action)) {
    engine.SetViewport(viewport->pixels, viewport->pixelsPerPoint);
  }
  return true;
}

}  // namespace app
