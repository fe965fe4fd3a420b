/*
 * Drives the UI with keys, a gamepad and the mouse through a real engine, and checks which button
 * holds the focus and which ones were clicked. The fixture builds one screen of buttons whose
 * listeners append their names to a shared log. Tests queue input, step the engine so that it is
 * handled, then read the focus or the log. The log keeps growing within a test, so later checks
 * clear it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_cue.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"

namespace engine {
namespace {

// A Canvas with a 2 × 2 grid of buttons, a Back button (Cancel), a pause button reached only by
// its shortcut, and a closed modal dialog of two buttons. Every click is logged by name.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().orthographicSize = 5;
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>().referenceHeight = 1080;
    canvas->AddComponent<RectSize>();
    // Only the first entry spells out std::tuple; the others are converted to the type deduced
    // from it.
    for (auto [name, x, y] : {std::tuple{"TopLeft", -200, 100}, {"TopRight", 200, 100}, {"BottomLeft", -200, -100}, {"BottomRight", 200, -100}})
      Add(name, {static_cast<float>(x), static_cast<float>(y)});
    Add("Back", {-700, -400}).shortcut = ButtonShortcut::Cancel;
    Button& pause = Add("Pause", {800, 450});
    pause.shortcut = ButtonShortcut::Pause;
    pause.navigable = false;
    dialog = &world.CreateObject("Dialog", canvas);
    dialog->AddComponent<RectSize>().size = {600, 400};
    auto& panel = dialog->AddComponent<PanelAlpha>();
    // Closed means transparent and shut to the pointer. modal stays true throughout, so a closed
    // modal panel must not hold the focus; OpenDialog changes only the other two.
    panel.alpha = 0;
    panel.takesPointer = false;
    panel.modal = true;
    // Shares the Cancel shortcut with Back, so which of the two answers Escape shows whether the
    // dialog is in charge.
    Add("Resume", {0, 50}, dialog).shortcut = ButtonShortcut::Cancel;
    Add("Quit", {0, -50}, dialog);
    engine.Step();
  }

  Button& Add(const std::string& name, Vec2 at, SceneObject* parent = nullptr) {
    SceneObject& object = world.CreateObject(name, parent ? parent : canvas);
    object.SetLocalPosition({at.x, at.y, 0});
    object.AddComponent<RectSize>().size = {160, 80};
    auto& button = object.AddComponent<Button>();
    // The name is captured by value because the listener outlives this call.
    button.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  // Down and up are queued before a single step, so the whole tap falls within one frame and must
  // still count. A key meant to stay held, such as Shift, is pushed directly instead.
  void Press(Key key) {
    engine.input().PushKey(key, true);
    engine.input().PushKey(key, false);
    engine.Step();
  }
  void Press(GamepadButton button) {
    engine.input().PushGamepadButton(button, true);
    engine.input().PushGamepadButton(button, false);
    engine.Step();
  }
  // Empty both when navigation has no button and when that button's own flag is off, so a focus
  // that is not shown reads as none.
  std::string Focused() {
    Button* button = engine.ui().navigation().focused();
    return button && button->focused ? button->object().name() : "";
  }
  // The step lets navigation react to the open panel before the test looks at the focus.
  void OpenDialog() {
    dialog->GetComponent<PanelAlpha>()->alpha = 1;
    dialog->GetComponent<PanelAlpha>()->takesPointer = true;
    engine.Step();
  }

  // Comes before world, whose initialiser calls into it.
  Engine engine;
  World& world = engine.world();
  SceneObject* canvas = nullptr;
  SceneObject* dialog = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(Navigation, ArrowsAndThePadMoveToTheNearestButtonThatWayAndTabStepsInOrder) {
  EXPECT_EQ(Focused(), "") << "no focus is shown until a key asks for it";
  Press(Key::Down);
  EXPECT_EQ(Focused(), "TopLeft") << "the first key shows the focus on the first button";
  // Each row starts where the one above ended. Down from BottomLeft (-200, -100) reaches Back
  // (-700, -400) although it lies well to the side, as BottomRight is level and not below. The
  // last row stays on TopLeft although Pause is higher up, because Pause is not navigable.
  const struct {
    Key key;
    GamepadButton pad;
    const char* then;
  } moves[] = {{Key::Right, GamepadButton::DPadRight, "TopRight"},
               {Key::Down, GamepadButton::DPadDown, "BottomRight"},
               {Key::Left, GamepadButton::DPadLeft, "BottomLeft"},
               {Key::Down, GamepadButton::DPadDown, "Back"},
               {Key::Up, GamepadButton::DPadUp, "BottomLeft"},
               {Key::Up, GamepadButton::DPadUp, "TopLeft"},
               {Key::Up, GamepadButton::DPadUp, "TopLeft"}};  // nothing above: the focus stays
  // The rows end on TopLeft, where they began, so the pad pass can start without a reset.
  for (bool pad : {false, true}) {
    for (const auto& move : moves) {
      pad ? Press(move.pad) : Press(move.key);
      EXPECT_EQ(Focused(), move.then) << (pad ? "pad" : "key") << " towards " << move.then;
    }
  }
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "TopRight");
  // Held across both taps: the first goes from TopRight back to TopLeft, the second wraps to Back.
  engine.input().PushKey(Key::LeftShift, true);
  Press(Key::Tab);
  Press(Key::Tab);
  engine.input().PushKey(Key::LeftShift, false);
  EXPECT_EQ(Focused(), "Back") << "Shift+Tab wraps backwards, past the pause button that only its shortcut reaches";
}

TEST_F(Navigation, EnterSpaceAndAClickTheFocusedButtonAndThePointerHidesTheFocus) {
  // The first press only shows the focus on TopLeft; the second moves it to TopRight.
  Press(Key::Right);
  Press(Key::Right);
  Press(Key::Enter);
  Press(Key::Space);
  Press(GamepadButton::A);
  EXPECT_EQ(clicks, (std::vector<std::string>{"TopRight", "TopRight", "TopRight"}));

  // No pointer position is pushed: pressing the mouse button is enough to hide the focus.
  engine.input().PushMouseButton(0, true);
  engine.Step();
  engine.input().PushMouseButton(0, false);
  engine.Step();
  EXPECT_EQ(Focused(), "");
  clicks.clear();
  Press(GamepadButton::A);
  EXPECT_TRUE(clicks.empty()) << "a hidden focus is shown first, not clicked";
  EXPECT_EQ(Focused(), "TopRight");
}

TEST_F(Navigation, EscapeAndBGoBackStartAndEscapeWithoutABackButtonPause) {
  Press(Key::Escape);
  Press(GamepadButton::B);
  Press(GamepadButton::Start);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Back", "Pause"}));

  // With Back inactive, Escape falls through to the pause shortcut while B finds nothing to do.
  // Resume also has the Cancel shortcut but does not answer, since its dialog is closed.
  world.FindPath("Canvas/Back")->SetActive(false);
  clicks.clear();
  Press(Key::Escape);
  Press(GamepadButton::B);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Pause"})) << "B only goes back";
}

TEST_F(Navigation, AnOpenModalDialogTakesTheFocusAndThePointerButNotThePauseShortcut) {
  Press(Key::Down);
  // The focus was on TopLeft, under the dialog; opening moves it to Resume without another key.
  OpenDialog();
  EXPECT_EQ(Focused(), "Resume");
  Press(Key::Down);
  EXPECT_EQ(Focused(), "Quit");
  Press(Key::Down);
  EXPECT_EQ(Focused(), "Quit") << "the buttons below the dialog are out of reach";
  // Quit has the focus, yet Escape clicks Resume through its shortcut. The listeners only log, so
  // the dialog is still open for the mouse click further down.
  Press(Key::Escape);
  Press(GamepadButton::Start);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Resume", "Pause"}));

  // A click on a button below the dialog does not go through it.
  clicks.clear();
  // TopLeft's centre (-200, 100) is inside the 600 × 400 dialog, which spans ±300 by ±200, but
  // beside Resume and Quit, which reach only ±80 across. Any logged click would therefore have
  // come through the dialog.
  Camera* camera = Camera::main(engine.world());
  Vec2 pixels = camera->WorldToScreen(world.FindPath("Canvas/TopLeft")->position(), engine.viewport());
  engine.input().PushMouseScreen(pixels);
  engine.input().PushMouseButton(0, true);
  engine.Step();
  engine.input().PushMouseButton(0, false);
  engine.Step();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Navigation, LosingTheWindowFocusCallsTheBindingsOfTheButtonsOnScreen) {
  auto& cue = world.CreateObject("Chime").AddComponent<AudioCue>();
  cue.sound = "chime";
  SceneObject& pause = *world.FindPath("Canvas/Pause");
  pause.GetComponent<Button>()->onFocusLost.push_back({Ref<AudioCue>(&cue), "Play", {}});
  // The cast is unchecked, so it relies on a default Engine using the recording device.
  auto& audio = static_cast<RecordingAudioDevice&>(engine.audio());

  engine.input().PushFocusLost();
  engine.Step();
  EXPECT_EQ(audio.PlayCount("chime"), 1);
  // Nothing new is pushed before this step, so a loss that lingered would raise the count to 2.
  engine.Step();
  EXPECT_EQ(audio.PlayCount("chime"), 1) << "a loss of focus counts for one frame";

  pause.SetActive(false);
  engine.input().PushFocusLost();
  engine.Step();
  EXPECT_EQ(audio.PlayCount("chime"), 1) << "not while the button is off screen";
}

// What the web page asks before letting the player leave: something on screen would pause.
TEST_F(Navigation, AScreenAnswersFocusLossOnlyWhileABoundButtonIsOnIt) {
  EXPECT_FALSE(engine.ui().AnswersFocusLoss()) << "no button binds the focus loss";
  auto& cue = world.CreateObject("Chime").AddComponent<AudioCue>();
  SceneObject& pause = *world.FindPath("Canvas/Pause");
  pause.GetComponent<Button>()->onFocusLost.push_back({Ref<AudioCue>(&cue), "Play", {}});
  // Asked without a step in between: the answer follows the bindings and active state as they are
  // now, not as of the last frame.
  EXPECT_TRUE(engine.ui().AnswersFocusLoss());
  pause.SetActive(false);
  EXPECT_FALSE(engine.ui().AnswersFocusLoss()) << "the bound button is off screen";
}

}  // namespace
}  // namespace engine
