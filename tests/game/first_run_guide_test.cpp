/*
 * Plays a short run with the hint box in it and checks which hint the label shows, when it goes,
 * and which hints are recorded as seen. The fixture sets up the clock, canvas, crystal and boss
 * before the guide, and Play moves the survival clock and the engine's frames together. The tests
 * bring on a hint by changing the run: time passing, a turret count, an active boss or an open
 * card panel. What was seen lives in the engine's settings, so it outlasts the guide being
 * switched off and on.
 */
#include "game/ui/first_run_guide.h"

#include <string>

#include "game/settings/game_settings.h"
#include "run_scene.h"

namespace game {
namespace {

using Moment = FirstRunGuide::Moment;

class FirstRunGuideTest : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    timer = &AddTimer();
    AddCanvas();
    base = &AddCrystal();
    boss = &world.CreateObject("Boss");
    // The boss exists from the start but is inactive. Activating it is how a test makes the boss
    // appear.
    boss->SetActive(false);
    base->boss = boss;
    guide = &AddGuide();
    engine.Step();
  }

  FirstRunGuide& AddGuide() {
    engine::SceneObject& box = world.CreateObject("Guide", canvas);
    box.AddComponent<engine::PanelAlpha>();
    label = &world.CreateObject("Text", &box).AddComponent<engine::TextLabel>();
    auto& g = box.AddComponent<FirstRunGuide>();
    g.label = label;
    g.crystalText = "crystal";
    g.cardsText = "cards";
    g.turretText = "turret";
    g.reloadText = "reload";
    g.bossText = "boss";
    // The first hint is due at 1 s and each stays for 2 s, with a short fade. The waits in the
    // tests are chosen to land well inside or outside these spans.
    g.crystalDelaySeconds = 1;
    g.showSeconds = 2;
    g.fadeSeconds = 0.2f;
    return g;
  }

  // The run goes on: the survival clock moves with the frames.
  void Play(float seconds) {
    // Adding a half rounds to the nearest frame, so a product a hair below a whole number does not
    // lose one.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      timer->timer += 1.0f / 60;
      engine.Step();
    }
  }
  float Alpha() const { return guide->object().GetComponent<engine::PanelAlpha>()->alpha; }
  // One bit for each moment, at the position of its enum value.
  int SeenBits() { return engine.settings().Get(settings::kGuideSeen); }

  计时器* timer = nullptr;
  炮塔槽* base = nullptr;
  engine::SceneObject* boss = nullptr;
  FirstRunGuide* guide = nullptr;
  engine::TextLabel* label = nullptr;
};

TEST_F(FirstRunGuideTest, EachHintShowsOncePerSaveAndThoseMetMeanwhileWaitTheirTurn) {
  Play(0.5f);
  EXPECT_FALSE(guide->showing()) << "not before the crystal's delay";
  Play(1);
  ASSERT_TRUE(guide->showing());
  EXPECT_EQ(label->text, "crystal");
  EXPECT_TRUE(guide->Seen(Moment::Crystal)) << "kept the moment it shows";
  EXPECT_EQ(engine.store().GetInt(settings::kGuideSeen.key), 1 << static_cast<int>(Moment::Crystal));

  // A turret and the boss come while the crystal's hint is up: they follow, in turn.
  base->buildNum = 1;
  boss->SetActive(true);
  // The clock is at 2.5 s and the crystal's hint came at about 1 s, so its 2 s are not over.
  Play(1);
  EXPECT_EQ(label->text, "crystal");
  EXPECT_GT(Alpha(), 0.9f);
  // At about 4.1 s the crystal's hint has ended and the turret's is up. The two waits of 2.4 s
  // below each cover one hint with its fades.
  Play(1.6f);
  EXPECT_EQ(label->text, "turret");
  Play(2.4f);
  EXPECT_EQ(label->text, "boss");
  Play(2.4f);
  EXPECT_FALSE(guide->showing());
  EXPECT_EQ(Alpha(), 0) << "faded once its time is up";

  // The next run on the same save: nothing seen comes back.
  const int seen = SeenBits();
  // Switching the guide off and on and setting the clock back stands for a new run. The turret and
  // the active boss are still there, so only the record keeps their hints away.
  guide->object().SetActive(false);
  guide->object().SetActive(true);
  timer->timer = 0;
  Play(3);
  EXPECT_FALSE(guide->showing());
  EXPECT_EQ(SeenBits(), seen);
}

TEST_F(FirstRunGuideTest, TheCardsHintShowsAtOnceWhileTheyAreDealt) {
  Play(1.5f);
  ASSERT_EQ(label->text, "crystal");
  base->cardSelect->SetActive(true);
  engine.time().SetTimeScale(0);  // the card panel pauses the game; the hint runs on real time
  engine.Step();
  EXPECT_EQ(label->text, "cards") << "cuts the crystal's hint short";
  EXPECT_TRUE(guide->Seen(Moment::Cards));
  // The time scale is still 0 here, so the 2 s of the hint and its fade have to pass in real time.
  Play(2.5f);
  EXPECT_FALSE(guide->showing()) << "it never waits for the panel to close";
  engine.time().SetTimeScale(1);
}

TEST_F(FirstRunGuideTest, ATouchScreenGetsItsOwnWordsWhereTheyAreGiven) {
  engine.SetTouchControls(true);
  guide->crystalTouchText = "crystal by touch";
  Play(1.5f);
  EXPECT_EQ(label->text, "crystal by touch");
  base->buildNum = 1;
  // At about 4 s the crystal's hint is over and the turret's is showing.
  Play(2.5f);
  EXPECT_EQ(label->text, "turret") << "a hint without touch words keeps its own";
  engine.SetTouchControls(false);
}

TEST_F(FirstRunGuideTest, NothingShowsWithTheHintsOffInAPracticeArenaOrAfterTheEnd) {
  struct Case {
    const char* what;
    bool hintsOn, practice, over;
  };
  // Each case differs from a normal run in one condition. They share one scene, so a hint marked
  // in one case would also fail the cases after it.
  for (const Case& c : {Case{"hints off in the settings", false, false, false},
                        Case{"a practice arena", true, true, false}, Case{"the run is over", true, false, true}}) {
    SCOPED_TRACE(c.what);
    engine.settings().Set(settings::kGuide, c.hintsOn ? 1 : 0);
    base->practice = c.practice;
    base->isOver = c.over;
    base->buildNum = 1;
    // Two seconds are past the crystal's delay of 1 s, and the turret is built, so two hints would
    // be due.
    Play(2);
    EXPECT_FALSE(guide->showing());
    EXPECT_EQ(SeenBits(), 0) << "nothing marked seen either";
  }
}

}  // namespace
}  // namespace game
