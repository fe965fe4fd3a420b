/*
 * Checks the crystal on which a run depends: experience raises its level and opens card panels,
 * hits lower its health, and its break ends the run and pays out gold. The tests set experience,
 * health or the timer directly, step the engine, and read the panels, labels, store and time
 * scale. A level-up with a panel stops scaled time, so a test that goes on afterwards has to close
 * the panels and restart time itself. After a game over or a win, neither hits nor experience
 * change the crystal any further.
 */
#include "game/progression/crystal_base.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

#include "game/progression/gold_purse.h"
#include "game/settings/game_settings.h"
#include "game/ui/win_menu.h"
#include "run_scene.h"

namespace game {
namespace {

class CrystalBase : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    timer = &AddTimer();
    AddCanvas();
    player = &AddPlayer();
    AddCue("升级");
    AddCue("扣血");
    bgm = &AddCue("游戏bgm");
    bgm->Play();
    // Stored before the crystal is added, because the crystal loads its balance from the store.
    engine.store().SetInt("Gold", 100);
    base = &AddCrystal();
    boss = &world.CreateObject("Boss");
    boss->SetActive(false);
    base->boss = boss;
    engine.Step();
  }
  bool CardOpen() const { return base->cardSelect->activeSelf(); }
  bool SkillOpen() const { return base->skillSelect->activeSelf(); }
  // Stands in for picking a card: closes whichever panel is open and undoes the pause, so that the
  // next level can be tested.
  void ClosePanels() {
    base->cardSelect->SetActive(false);
    base->skillSelect->SetActive(false);
    engine.time().SetTimeScale(1);
  }

  计时器* timer = nullptr;
  Player* player = nullptr;
  engine::AudioCue* bgm = nullptr;
  炮塔槽* base = nullptr;
  engine::SceneObject* boss = nullptr;
};

TEST_F(CrystalBase, LevelsUpAtEachThresholdPausingAndOpeningTheSkillPanelWhenLeavingEveryFourthLevel) {
  const struct {
    int threshold;
    float exp;
    bool skill;
  } levels[] = {{10, 15, false}, {12, 12, false}, {16, 16, false}, {22, 22, true}};
  for (int i = 0; i < 4; ++i) {
    const int level = i + 1;
    // Half a point short must not level up: 9.5 of 10 stays at level 1. The same step lets maxExp
    // be checked for this level.
    base->exp = static_cast<float>(levels[i].threshold) - 0.5f;
    engine.Step();
    ASSERT_EQ(base->level, level);
    EXPECT_EQ(base->maxExp, levels[i].threshold);

    // Filled by hand so that the reset to 0 is visible whatever the bar had reached by itself.
    experienceBar->fillAmount = 0.9f;
    base->exp = levels[i].exp;
    engine.Step();
    EXPECT_EQ(base->level, level + 1);
    EXPECT_EQ(base->exp, 0) << "experience beyond the threshold is discarded";
    EXPECT_EQ(SkillOpen(), levels[i].skill) << "leaving level " << level;
    EXPECT_EQ(CardOpen(), !levels[i].skill) << "leaving level " << level;
    EXPECT_EQ(experienceBar->fillAmount, 0);
    EXPECT_EQ(engine.time().timeScale(), 0);
    ClosePanels();
  }
  EXPECT_EQ(audio().PlayCount("升级"), 4);
}

// A scene without the panel must not freeze: nothing could resume the game.
TEST_F(CrystalBase, ALevelUpWithoutItsPanelGoesOnWithoutPausingAndSaysSoOnce) {
  std::vector<std::string> log;
  engine::Log::Sink previous = engine::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
  base->cardSelect = {};
  for (int i = 0; i < 2; ++i) {
    // Far above the threshold, yet each step gains a single level: two steps lead from level 1 to
    // 3.
    base->exp = 1000;
    engine.Step();
  }
  // Restored before the ASSERT below, which can leave the test early; the sink refers to the local
  // log and must not outlive it.
  engine::Log::SetSink(std::move(previous));
  EXPECT_EQ(base->level, 3);
  EXPECT_EQ(engine.time().timeScale(), 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no cardSelect panel"), std::string::npos) << log[0];
}

TEST_F(CrystalBase, ExperienceBarRisesOnScaledTimeAndTheTopLevelNeverLevelsUp) {
  // 5 of 10 points is a ratio of 0.5. The bar reads 0.25 after half a second, so it climbs by
  // about 0.5 per second.
  base->exp = 5;
  RunSeconds(0.5f);
  EXPECT_NEAR(experienceBar->fillAmount, 0.25f, 0.01f);
  engine.time().SetTimeScale(0);
  RunSeconds(1);
  EXPECT_NEAR(experienceBar->fillAmount, 0.25f, 0.01f);
  engine.time().SetTimeScale(1);
  // At that rate two more seconds would carry the bar past 1, so 0.5 shows that it stops at its
  // target.
  RunSeconds(2);
  EXPECT_NEAR(experienceBar->fillAmount, 0.5f, 0.01f) << "it stops at the ratio";

  // At the top level experience far beyond the need only fills the bar, which is held at 1.
  base->level = 57;
  base->exp = 5000;
  RunSeconds(2);
  EXPECT_EQ(base->level, 57);
  EXPECT_FALSE(CardOpen() || SkillOpen());
  EXPECT_EQ(experienceBar->fillAmount, 1);
}

TEST_F(CrystalBase, DecreaseHealthShowsTheHealthAndPulsesTheLabelTheEdgesAndTheCrystal) {
  base->DecreaseHealth(4);
  EXPECT_EQ(audio().PlayCount("扣血"), 1);
  // Looks into the middle of the pulse; after the longer wait below, each effect must be back at
  // exactly its resting value.
  RunSeconds(0.1f);
  EXPECT_EQ(healthLabel->text, "26");
  EXPECT_LT(healthLabel->object().localScale().x, 0.9f);
  EXPECT_GT(hurtOverlay->alpha, 0.3f);
  EXPECT_LT(crystalSprite->color.g, 0.8f) << "the crystal glows towards its hurt colour";
  RunSeconds(0.8f);
  EXPECT_EQ(healthLabel->object().localScale().x, 1);
  EXPECT_EQ(hurtOverlay->alpha, 0);
  EXPECT_EQ(crystalSprite->color, (engine::Color{1, 1, 1, 1})) << "and settles back";
}

// The edges' alpha through a burst of hits at each pace: a rise of more than a tenth after a fall
// starts a flash, and no second holds more than three.
TEST_F(CrystalBase, TheEdgesFlashAtMostThreeTimesASecondWhateverThePaceOfTheHits) {
  // High enough that the fastest burst, 240 hits for each pace, cannot break the crystal and end
  // the hits early.
  base->health = 100000;
  // Frames between hits, at 60 frames per second: 1 means 60 hits per second, 40 means one and a
  // half.
  for (int everyFrames : {1, 4, 10, 18, 21, 25, 40}) {
    SCOPED_TRACE(everyFrames);
    // Lets the flash of the previous pace fade, so each burst starts from clear edges.
    RunSeconds(2);
    std::vector<int> flashStarts;
    float low = hurtOverlay->alpha, last = low;
    bool rising = false;
    for (int frame = 0; frame < 240; ++frame) {
      if (frame % everyFrames == 0) base->DecreaseHealth(1);
      engine.Step();
      const float alpha = hurtOverlay->alpha;
      if (alpha < last) {
        rising = false;
        // Follows the alpha down to the bottom of the fall, so the next rise is measured from
        // there and not from an earlier low.
        low = alpha;
      } else if (!rising && alpha - low > 0.1f) {
        rising = true;
        flashStarts.push_back(frame);
      }
      last = alpha;
    }
    ASSERT_FALSE(flashStarts.empty()) << "the hits show at the edges";
    // Compares each start with the one three before it. Starts at frames 0, 20, 40 and 60 just
    // pass; a fourth at 59 would put four flashes within one second.
    for (std::size_t i = 3; i < flashStarts.size(); ++i)
      EXPECT_GE(flashStarts[i] - flashStarts[i - 3], 60) << "four flashes within a second, from frame " << flashStarts[i - 3];
  }
}

TEST_F(CrystalBase, ABrokenCrystalShowsZeroAndTakesNoMoreHits) {
  base->health = 3;
  // A hit of 5 on 3 health ends at 0, not at −2.
  base->DecreaseHealth(5);
  engine.Step();
  EXPECT_EQ(base->health, 0);
  EXPECT_EQ(healthLabel->text, "0");
  ASSERT_TRUE(base->isOver);
  // Takes away the rumble of the breaking hit; otherwise the last check would find it and blame
  // the later hits.
  engine.input().TakeRumble();
  const int cues = audio().PlayCount("扣血");
  for (int hit = 0; hit < 5; ++hit) {
    base->DecreaseHealth(4);
    engine.Step();
  }
  EXPECT_EQ(base->health, 0);
  EXPECT_EQ(healthLabel->text, "0");
  EXPECT_EQ(audio().PlayCount("扣血"), cues) << "enemies behind the game-over panel hurt nothing";
  EXPECT_FALSE(engine.input().TakeRumble());
}

// A give-up from the pause panel over the cards, and orbs arriving after the end.
TEST_F(CrystalBase, TheEndClosesAnOpenCardPanelAndOpensNoMore) {
  base->exp = 100;
  engine.Step();
  ASSERT_TRUE(CardOpen());
  // The end is reached by setting the health, without a hit, while the card panel is open and time
  // stands still.
  base->health = 0;
  engine.Step();
  EXPECT_TRUE(base->isOver);
  EXPECT_FALSE(CardOpen() || SkillOpen()) << "no cards over the game-over panel";
  const std::int32_t level = base->level;
  base->exp = 5000;
  RunSeconds(1);
  EXPECT_FALSE(CardOpen() || SkillOpen());
  EXPECT_EQ(base->level, level);

  ClosePanels();
  // Puts the crystal back into a running state, then gives it a broken health and enough
  // experience in the same frame. The end must win over the level-up.
  base->isOver = false;
  base->health = 0;
  base->exp = 5000;
  engine.Step();
  EXPECT_TRUE(base->isOver) << "orbs and the break in one frame";
  EXPECT_FALSE(CardOpen() || SkillOpen());
}

// The boss has fallen: the enemies still on the field and the orbs still flying change nothing
// behind the win menu.
TEST_F(CrystalBase, AfterTheWinTheCrystalTakesNoHitsAndDealsNoCards) {
  // The win is declared by the menu's presence: after one step with it in the scene, the crystal
  // counts as won.
  world.CreateObject("胜利面板").AddComponent<WinMenu>();
  engine.Step();
  ASSERT_TRUE(base->won);
  base->DecreaseHealth(5);
  base->exp = 100;
  engine.Step();
  EXPECT_EQ(base->health, 30);
  EXPECT_FALSE(CardOpen() || SkillOpen());
  EXPECT_FALSE(base->isOver) << "a win, not a game over";
}

TEST_F(CrystalBase, APracticeArenaPaysNoGold) {
  base->practice = true;
  // In a normal run this score would be paid as gold, so a stored balance still at 100 proves that
  // practice skips it.
  player->score = 7;
  base->health = 0;
  RunSeconds(1);
  EXPECT_TRUE(base->isOver);
  EXPECT_EQ(scoreLabel->text, "7") << "the score still shows";
  EXPECT_EQ(engine.store().GetInt("Gold"), 100);
}

TEST_F(CrystalBase, GameOverAwardsTheGoldOnceAndRunsTimeAndMusicDown) {
  EXPECT_EQ(base->Gold, 100) << "loaded from the store";
  player->score = 7;
  // 59.5 seconds are shown as 60, not cut down to 59.
  timer->timer = 59.5f;
  base->health = 3;
  base->DecreaseHealth(5);
  engine.Step();
  EXPECT_EQ(healthLabel->text, "0");
  EXPECT_TRUE(base->isOver);
  EXPECT_EQ(engine.store().GetInt("Gold"), 107);
  // The pay goes to the store, 100 + 7 = 107, while the crystal's own field keeps the balance it
  // loaded.
  EXPECT_EQ(base->Gold, 100);
  EXPECT_EQ(timeLabel->text, "60");
  EXPECT_EQ(scoreLabel->text, "7");
  EXPECT_TRUE(base->overMenu->GetComponent<engine::PanelAlpha>()->takesPointer);

  // Overwritten so that a second award in a later frame would show up.
  engine.store().SetInt("Gold", 0);
  float lastScale = engine.time().timeScale();
  for (int frame = 0; frame < 240; ++frame) {
    engine.Step();
    // Time has to slow in every single frame, without a plateau or a step back, and stay above 0
    // to the end.
    EXPECT_LT(engine.time().timeScale(), lastScale);
    lastScale = engine.time().timeScale();
  }
  EXPECT_GT(lastScale, 0);
  EXPECT_NEAR(lastScale, 0.2f, 0.03f);
  EXPECT_LT(bgm->pitch(), 0.05f) << "the music is all but stopped after four real seconds";
  EXPECT_EQ(engine.store().GetInt("Gold"), 0) << "no second award";
  EXPECT_EQ(base->overMenu->GetComponent<engine::PanelAlpha>()->alpha, 1) << "faded in on real time";
  RunSeconds(0.6f);
  EXPECT_EQ(audio().PlayCount("结算"), 1);

  // Health above zero after the end must not revive the run; the slowdown merely holds at the
  // scale it had reached.
  base->health = 5;  // a health card picked on an open panel
  const float heldScale = engine.time().timeScale();
  Run(10);
  EXPECT_EQ(engine.time().timeScale(), heldScale);
  EXPECT_TRUE(base->isOver);
  EXPECT_EQ(engine.store().GetInt("Gold"), 0);
}

// A balance near the top of its 32-bit range: the run's pay saturates the balance instead of
// wrapping it to a large negative one (2,147,483,547 + 587 once ended at -2,147,483,162).
TEST_F(CrystalBase, PayingARunIntoANearlyFullBalanceSaturates) {
  // Only 100 below the 32-bit maximum, so a plain addition of 587 would overflow.
  base->Gold = 2147483547;
  player->score = 587;
  // The return value is the run's full pay, even though only 100 of it fits into the stored
  // balance.
  EXPECT_EQ(base->PayOut(), 587);
  EXPECT_EQ(engine.store().GetInt("Gold"), 2147483647);
}

TEST(GoldPurseTest, SumsAndPricesStayWithinTheBalancesRange) {
  struct Case {
    std::int32_t balance, amount, plus, minus;
  };
  // Each row gives the balance, the amount, the expected sum and the expected rest. In the second
  // row only 100 of the 587 fit, so the sum stops at 2147483647; in the third the price takes the
  // whole maximum and leaves exactly 0.
  const Case cases[] = {
      {100, 7, 107, 93},
      {2147483547, 587, 2147483647, 2147482960},
      {2147483647, 2147483647, 2147483647, 0},
      {5, 10, 15, 0},     // a price above the balance leaves nothing, never a debt
      {5, -10, 5, 5},     // a negative amount neither pays nor costs
      {-50, 10, 10, 0},   // a negative balance from a hand-edited file counts as none
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoldPurse::Plus(c.balance, c.amount), c.plus) << c.balance << " + " << c.amount;
    EXPECT_EQ(GoldPurse::Minus(c.balance, c.amount), c.minus) << c.balance << " - " << c.amount;
  }
}

TEST_F(CrystalBase, ReleasesTheBossAtTheBossMarkOnlyWhileTheRunLasts) {
  timer->isStart = true;
  // One frame later the timer is near 599.92, still short of the mark at 600; the next 0.2 seconds
  // carry it across.
  timer->timer = 599.9f;
  engine.Step();
  EXPECT_FALSE(boss->activeSelf());
  RunSeconds(0.2f);
  EXPECT_TRUE(boss->activeSelf());

  boss->SetActive(false);
  // Close enough to the mark that ten more seconds would pass it easily if the timer kept running.
  timer->timer = 599.8f;
  base->health = 0;
  engine.Step();
  const float endTime = timer->timer;
  RunSeconds(10);
  EXPECT_EQ(timer->timer, endTime) << "the timer stops with the run";
  EXPECT_FALSE(boss->activeSelf());
}

TEST_F(CrystalBase, AHitRumblesShortTheBossLongOnceAndReducedFlashesKeepTheEdgesClear) {
  engine.settings().Set(settings::kFlashes, 0);
  base->DecreaseHealth(1);
  // Taking the rumble also clears it, so each later check sees only what was started since.
  auto rumble = engine.input().TakeRumble();
  ASSERT_TRUE(rumble);
  EXPECT_EQ(rumble->seconds, base->hurtRumble.y);
  float brightest = 0;
  float reddest = 1;
  // Samples before stepping, so the state right after the hit counts too, and keeps the extremes
  // because the peak's frame is not fixed.
  for (int frame = 0; frame < 40; ++frame, engine.Step()) {
    brightest = std::max(brightest, hurtOverlay->alpha);
    reddest = std::min(reddest, crystalSprite->color.g);
  }
  EXPECT_EQ(brightest, 0) << "no tint over the view";
  const float fullGlow = CrystalHurt().hurtColour.g;
  EXPECT_LT(reddest, 0.9f) << "the crystal still shows the hit";
  // Green falls as the crystal reddens. The full drop is 1 − fullGlow, and the reduced one must
  // stay below twice the reduced share of it.
  EXPECT_GT(reddest, 1 - (1 - fullGlow) * 2 * GameSettings::kReducedFlashShare) << "at a share of its full glow";

  timer->isStart = true;
  timer->timer = 600;
  // Clears any rumble still pending, so the one read after the step is the boss's.
  engine.input().TakeRumble();
  engine.Step();
  rumble = engine.input().TakeRumble();
  ASSERT_TRUE(rumble);
  EXPECT_EQ(rumble->seconds, base->bossRumble.y);
  EXPECT_GT(base->bossRumble.y, base->hurtRumble.y);
  engine.Step();
  EXPECT_FALSE(engine.input().TakeRumble()) << "the boss arrives once";
}

}  // namespace
}  // namespace game
