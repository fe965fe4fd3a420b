/*
 * Checks the pause panel and what surrounds it: the question before leaving, giving up, a menu
 * button that slides in, and the change between menu and game. Pausing is a time scale of 0 on the
 * whole engine, so the tests watch that scale along with the panel's size, alpha and pointer flag.
 * The first fixture builds its scene in code; the second loads two small JSON scenes through the
 * registry and catalog, and a requested change of scene is checked after the next Step.
 */
#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/engine_components.h"
#include "engine/data/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/game_registry.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/entrance.h"
#include "game/ui/give_up.h"
#include "game/ui/pause_panel.h"
#include "game/ui/practice_text.h"
#include "game/ui/scene_control.h"
#include "game/ui/win_menu.h"
#include "run_scene.h"

namespace game {
namespace {

class PausePanel : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    AddTimer();
    AddCanvas();
    player = &AddPlayer();
    base = &AddCrystal();
    pausePanel = &world.CreateObject("暂停面板");
    // Size 1.8, alpha 0 and no pointer are the closed state, the same that Hide ends in.
    pausePanel->SetLocalScale({1.8f, 1.8f, 1.8f});
    alpha = &pausePanel->AddComponent<engine::PanelAlpha>();
    alpha->alpha = 0;
    alpha->takesPointer = false;
    pause = &pausePanel->AddComponent<ButtonScale>();
    engine.Step();
  }

  Player* player = nullptr;
  炮塔槽* base = nullptr;
  engine::SceneObject* pausePanel = nullptr;
  engine::PanelAlpha* alpha = nullptr;
  ButtonScale* pause = nullptr;
};

TEST_F(PausePanel, ShowTweensInOnRealTimeWhileTheGameStandsAndHideGrowsItAwayOnScaledTime) {
  // ButtonCtrl toggles: this call opens the panel, the next one closes it.
  pause->ButtonCtrl();
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_TRUE(alpha->takesPointer);
  // The time scale is 0 here, so a tween on game time would never move. The size arrives within
  // 0.5 s, the alpha within 0.8 s.
  RunSeconds(0.5f);
  EXPECT_EQ(pausePanel->localScale().x, 1);
  RunSeconds(0.3f);
  EXPECT_EQ(alpha->alpha, 1);

  pause->ButtonCtrl();
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_FALSE(alpha->takesPointer);
  RunSeconds(0.8f);
  EXPECT_EQ(pausePanel->localScale().x, 1.8f);
  EXPECT_EQ(alpha->alpha, 0);
}

TEST_F(PausePanel, HideResumesWhateverPausedTheGame) {
  base->exp = 100;
  engine.Step();
  ASSERT_EQ(engine.time().timeScale(), 0) << "a level-up opened the card draw";
  // Show finds the time scale already at 0. Hide sets it to 1 and does not put back the 0 that the
  // card draw had left.
  pause->Show();
  pause->Hide();
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_TRUE(base->cardSelect->activeSelf()) << "the card draw stays open under a running game";
}

TEST_F(PausePanel, GivingUpEndsTheRunOnceThroughTheCrystal) {
  base->Gold = 40;  // the balance the crystal loaded
  player->score = 25;
  over& giveUp = world.CreateObject("Give up").AddComponent<over>();
  giveUp.Over();
  // Lets the crystal end the run, so the second press meets one that is already over. The score is
  // paid once, 40 + 25 = 65; a second payment would leave 90.
  engine.Step();
  giveUp.Over();
  RunSeconds(1);
  EXPECT_EQ(base->health, 0);
  EXPECT_TRUE(base->isOver);
  EXPECT_EQ(engine.store().GetInt("Gold"), 65) << "the score is added once";
}

// The window's focus lost (or the pause key) once the run is over: the end's panel stays alone.
TEST_F(PausePanel, NeverOpensOverTheGameOverOrTheWinPanel) {
  base->health = 0;
  engine.Step();
  ASSERT_TRUE(base->isOver);
  // Both ways in are tried, the direct call and the toggle, as either could open the panel over
  // the end of the run.
  pause->Show();
  pause->ButtonCtrl();
  EXPECT_FALSE(pause->shown());
  EXPECT_FALSE(alpha->takesPointer);
  EXPECT_GT(engine.time().timeScale(), 0) << "the slow-down goes on";

  // Turns the ended run back into a live one by hand, so that only the win panel can hold the
  // pause back below.
  base->isOver = false;
  base->health = 30;
  engine.time().SetTimeScale(1);
  engine::SceneObject& win = world.CreateObject("胜利面板");
  // A win panel that exists but is inactive must not block the pause; once active it must.
  win.SetActive(false);
  win.AddComponent<WinMenu>();
  pause->Show();
  EXPECT_TRUE(pause->shown()) << "a run that goes on pauses";
  pause->Hide();
  win.SetActive(true);
  pause->Show();
  EXPECT_FALSE(pause->shown());
}

// Give up and Menu each ask first: the question closes with the pause panel, and in a practice
// arena it says that nothing is paid or recorded.
TEST_F(PausePanel, TheQuestionBeforeLeavingClosesWithThePanelAndSaysWhatHappens) {
  engine::SceneObject& question = world.CreateObject("放弃确认", pausePanel);
  question.AddComponent<engine::PanelAlpha>();
  auto& dialog = question.AddComponent<ConfirmDialog>();
  engine::SceneObject& said = world.CreateObject("Message", &question);
  auto& message = said.AddComponent<engine::TextLabel>();
  message.text = "Paid and recorded.";
  said.AddComponent<PracticeText>().practiceText = "Practice: nothing paid.";
  question.SetActive(false);

  pause->Show();
  dialog.Open();
  engine.Step();
  EXPECT_TRUE(dialog.open());
  EXPECT_EQ(message.text, "Paid and recorded.");
  dialog.Close();
  EXPECT_FALSE(dialog.open());

  // Left open on purpose: hiding the pause panel has to close the question too, or it would be
  // there at the next pause.
  dialog.Open();
  pause->Hide();
  engine.Step();
  EXPECT_FALSE(dialog.open()) << "no question left over a closed pause panel";

  base->practice = true;
  pause->Show();
  dialog.Open();
  // Read straight after Open with no Step between, so the wording must be chosen at each opening.
  EXPECT_EQ(message.text, "Practice: nothing paid.");
  dialog.Close();
  base->practice = false;
  // The label was overwritten by the practice text, so its first wording has to be kept somewhere
  // to come back here.
  dialog.Open();
  EXPECT_EQ(message.text, "Paid and recorded.");
}

// A menu button sliding in: invisible before its entrance it takes no click; pressed while it
// slides it stays under the pointer, so the press clicks it, and then it slides on home.
TEST_F(PausePanel, AButtonTakesTheClickOfAPressWhileItSlidesIn) {
  engine::SceneObject& canvasRoot = world.CreateObject("Menu Canvas");
  canvasRoot.AddComponent<engine::Canvas>().referenceHeight = 1080;
  canvasRoot.AddComponent<engine::RectSize>();
  engine::SceneObject& play = world.CreateObject("Play", &canvasRoot);
  play.SetPosition({0, -1, 0});
  play.AddComponent<engine::RectSize>().size = {300, 100};
  int clicks = 0;
  play.AddComponent<engine::Button>().AddListener([&] { ++clicks; });
  play.AddComponent<engine::PanelAlpha>().alpha = 0;
  play.AddComponent<engine::AudioCue>().sound = "whoosh";
  auto& entrance = play.AddComponent<入场>();
  // The button waits 0.5 s, then slides up from 2 units below its place.
  entrance.offsetTime = 0.5f;
  entrance.offset = {0, -2, 0};
  engine.Step();  // the canvas fits the camera
  // Read after the Step, as fitting the canvas may move the button, and before the slide puts it
  // below its place.
  const engine::Vec3 home = play.position();
  const engine::Camera& camera = *engine::Camera::main(engine.world());
  // Aims at where the button is now, then sends the button state; the Step handles both. A press
  // and its release may therefore land at different heights if the button moved between them.
  auto press = [&](bool down) {
    engine.input().PushMouseScreen(camera.WorldToScreen(play.position(), engine.viewport()));
    engine.input().PushMouseButton(0, down);
    engine.Step();
  };

  RunSeconds(0.2f);
  // Press and release both fall inside the 0.5 s wait, while the alpha is still 0.
  press(true);
  RunSeconds(0.1f);
  press(false);
  EXPECT_EQ(clicks, 0) << "not shown yet";

  RunSeconds(0.25f);  // early in the slide, where it moves fastest
  // Guards the setup: more than half of the 2 units must still lie ahead, or the hold below would
  // prove nothing.
  ASSERT_LT(play.position().y, home.y - 1);
  press(true);
  // Taken after the Step inside press, so it is the height at which the button was caught.
  const float pressedAt = play.position().y;
  RunSeconds(0.15f);
  EXPECT_NEAR(play.position().y, pressedAt, 0.01f) << "held under the pointer";
  press(false);
  EXPECT_EQ(clicks, 1);
  float last = play.position().y;
  // The Step runs in the loop's increment, after the body, so each check compares a frame with the
  // one before it.
  for (int frame = 0; frame < 60; ++frame, engine.Step()) {
    EXPECT_GE(play.position().y, last) << "on its way home, never back";
    last = play.position().y;
  }
  EXPECT_NEAR(play.position().y, home.y, 1e-5f) << "home after all";
}

// The two scenes, with the scene control on a button object of each.
class SceneControl : public ::testing::Test {
 protected:
  SceneControl() {
    // Both sets of types must be registered before a scene is loaded, because the JSON names its
    // components by type.
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    catalog.AddScene("menu", "scenes/menu.json",
                     R"({"index": 0, "name": "menu", "objects": [{"name": "Buttons", "components": [{"type": "场景控制"}]}]})");
    catalog.AddScene("game", "scenes/game.json",
                     R"({"index": 1, "name": "game", "objects": [{"name": "Buttons", "components": [{"type": "场景控制"}]},
                                                                {"name": "Panel", "components": [{"type": "场景控制"}]}]})");
    engine.time().SetTimeScale(1);
  }

  // Looks the component up anew at each call, since loading a scene replaces its objects and a
  // kept reference would not survive it. The path must exist in the current scene.
  场景控制& Control(std::string_view path = "Buttons") {
    return *engine.world().FindPath(path)->GetComponent<场景控制>();
  }
  std::string SceneName() const { return scenes.scene() ? scenes.scene()->name : ""; }

  engine::Engine engine;
  engine::ComponentRegistry registry;
  engine::DataCatalog catalog;
  engine::SceneManager scenes{engine, registry, catalog};
};

TEST_F(SceneControl, LoadKeepsTheTimeScaleBackResetsItAndHideClosesItsPanel) {
  // An empty result means that the scene loaded.
  ASSERT_TRUE(scenes.LoadNow("menu").empty());
  // A value unlike the normal 1, so that a scale kept across the load can be told from one that
  // was reset.
  engine.time().SetTimeScale(0.05f);
  Control().Load();
  engine.Step();
  EXPECT_EQ(SceneName(), "game");
  EXPECT_EQ(engine.time().timeScale(), 0.05f);

  // Back from the end of a run: the slow-down still lowers the time scale in the frame of the
  // click, and the menu must run at 1 all the same.
  Control().Back();
  // Written after Back, so a reset made only at the click would be lost; it has to hold once the
  // Step has changed the scene.
  engine.time().SetTimeScale(0.5f);
  engine.Step();
  EXPECT_EQ(SceneName(), "menu");
  EXPECT_EQ(engine.time().timeScale(), 1);

  Control().Load();
  engine.Step();
  Control("Panel").Hide();
  engine.Step();
  EXPECT_EQ(engine.world().FindPath("Panel"), nullptr);
  // Quit only raises a request on the scene manager, which is why the test can go on and read it.
  Control().Quit();
  EXPECT_TRUE(scenes.quitRequested());
}

}  // namespace
}  // namespace game
