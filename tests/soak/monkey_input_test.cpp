/*
 * Lets a seeded MonkeyInput loose on a small menu and judges it by the events it pushes. The
 * fixture's log listens to the engine's input, and Play alternates one monkey action with one
 * engine step, so the widgets react as the run goes on. Short runs compare the event lists of
 * seeds; a long one looks for every kind of input and for button clicks.
 */
#include "soak/monkey_input.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_size.h"
#include "soak/monkey_trail.h"

namespace soak {
namespace {

// Writes down every event pushed into the input state, by kind.
class EventLog final : public engine::InputListener {
 public:
  std::vector<std::string> events;
  // Play clears `events` but not this set, which gathers kinds over the whole test.
  std::set<std::string> kinds;

  void OnKey(engine::Key key, bool down) override { Add("key", std::string(engine::KeyName(key)) + (down ? "+" : "-")); }
  void OnMouseButton(int button, bool down) override { Add("mouse button", std::to_string(button) + (down ? "+" : "-")); }
  void OnMouseScreen(engine::Vec2 p) override { Add("mouse move", std::to_string(p.x) + "," + std::to_string(p.y)); }
  // Only x is written down, so two touches that differ in y alone look the same in the log.
  void OnPointer(int id, engine::Vec2 p, engine::PointerPhase phase) override {
    Add("finger", std::to_string(id) + ":" + std::to_string(static_cast<int>(phase)) + "@" + std::to_string(p.x));
  }
  void OnJoystick(std::string_view name, engine::Vec2 v) override {
    // The scene's one joystick is "Stick"; any other name gets a kind of its own, which lets a
    // test require that the monkey also tries sticks that do not exist.
    Add(name == "Stick" ? "joystick" : "unknown joystick", std::string(name) + std::to_string(v.x));
  }
  void OnGamepadButton(engine::GamepadButton button, bool down) override {
    Add("gamepad", std::string(engine::GamepadButtonName(button)) + (down ? "+" : "-"));
  }
  void OnFocusLost() override { Add("focus lost", ""); }

 private:
  // A press of button 0 becomes the kind "mouse button" and the event "mouse button 0+"; a release
  // ends in "-".
  void Add(const std::string& kind, const std::string& detail) {
    kinds.insert(kind);
    events.push_back(kind + " " + detail);
  }
};

// A menu: a camera, a Canvas with two buttons (one under a modal panel) and an on-screen stick.
class Monkey : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().orthographicSize = 5;
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>().referenceHeight = 1080;
    canvas->AddComponent<engine::RectSize>().size = {1920, 1080};
    // The buttons are 300 wide and their positions 800 apart, so no point hits both.
    Widget("Play", {-400, 0}).AddComponent<engine::Button>().AddListener([this] { ++playClicks; });
    Widget("Quit", {400, 0}).AddComponent<engine::Button>().AddListener([this] { ++quitClicks; });
    Widget("Stick", {0, -300}).AddComponent<engine::Joystick>();
    engine.input().AddListener(&log);
    // One frame passes before a monkey acts on the new widgets.
    engine.Step();
  }
  // The log is declared after the engine and so destroyed before it; it must be taken off the
  // listeners first.
  void TearDown() override { engine.input().RemoveListener(&log); }

  engine::SceneObject& Widget(const std::string& name, engine::Vec2 at) {
    engine::SceneObject& widget = world.CreateObject(name, canvas);
    widget.AddComponent<engine::RectSize>().size = {300, 120};
    widget.SetLocalPosition({at.x, at.y, 0});
    return widget;
  }

  // The events of `frames` frames of a monkey with `seed`, and the scenes it asked for.
  std::vector<std::string> Play(std::uint64_t seed, int frames, std::vector<std::string>* loads = nullptr) {
    // Each call starts a new monkey from its seed, but the engine, trail and click counts carry
    // over from earlier calls.
    MonkeyInput monkey(seed, {"menu", "game"}, trail);
    log.events.clear();
    for (int frame = 0; frame < frames; ++frame) {
      // A requested scene is only noted, never loaded, so the menu stays up for the whole run.
      if (auto scene = monkey.Act(engine); scene && loads) loads->push_back(*scene);
      engine.Step();
    }
    return log.events;
  }

  engine::Engine engine;
  engine::World& world = engine.world();
  engine::SceneObject* canvas = nullptr;
  EventLog log;
  MonkeyTrail trail;
  int playClicks = 0, quitClicks = 0;
};

TEST_F(Monkey, TheSameSeedGivesTheSameEventsAndAnotherSeedOthers) {
  const std::vector<std::string> first = Play(11, 600);
  // This run begins in the scene the first one left, and still has to give the same events.
  EXPECT_EQ(Play(11, 600), first);
  EXPECT_NE(Play(12, 600), first);
  EXPECT_GT(first.size(), 200u) << "a busy monkey";
}

TEST_F(Monkey, ReachesEveryKindOfInputAndClicksTheButtonsByPointingAtThem) {
  std::vector<std::string> loads;
  // Long enough for the rare kinds to turn up; the fixed seed makes the outcome repeatable.
  Play(3, 20000, &loads);
  for (const char* kind : {"key", "mouse button", "mouse move", "finger", "joystick", "unknown joystick", "gamepad",
                           "focus lost"})
    EXPECT_TRUE(log.kinds.contains(kind)) << kind;
  EXPECT_GT(playClicks, 5);
  EXPECT_GT(quitClicks, 5);
  EXPECT_FALSE(loads.empty()) << "forced loads now and then";
  for (const std::string& scene : loads) EXPECT_TRUE(scene == "menu" || scene == "game") << scene;
  EXPECT_FALSE(trail.Lines().empty());
}

}  // namespace
}  // namespace soak
