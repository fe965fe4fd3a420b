/*
 * Follows two kinds of pooled objects through their timed lives: the orb that pays experience and
 * score, and the number that shows damage. Copies come from the pool, and a number's Show runs as
 * a sequence on the hurt enemy, so it stops when that enemy is switched off and the number then
 * depends on its own timer. The tests advance time to just before and just after each expected
 * moment.
 */
#include <string>

#include "game/core/fixed_text.h"
#include "game/enemies/damage_number.h"
#include "game/enemies/experience_orb.h"
#include "run_scene.h"

namespace game {
namespace {

// Stands in for a hurt enemy: the number's Show runs on its behaviour.
class HurtTarget : public engine::Behaviour {
  ENGINE_COMPONENT(HurtTarget)
};

class OrbsAndNumbers : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    pool = &AddPool();
    AddCanvas();
    base = &AddCrystal();
    // High enough that the few orbs dropped here cause no level-up, which would open the card draw
    // and stop the game's time.
    base->demandEXP = 100;
    player = &AddPlayer();

    orb = &world.CreateTemplate("Orb");
    orb->AddComponent<experience>();
    orb->AddComponent<engine::AudioCue>().sound = "拾取";
    world.CreateObject("Glow", orb);

    number = &world.CreateTemplate("Number");
    number->AddComponent<engine::RectSize>();
    number->AddComponent<engine::TextLabel>();
    number->AddComponent<伤害数字>();
    enemy = &world.CreateObject("Enemy").AddComponent<HurtTarget>();
  }
  engine::SceneObject& Drop(engine::Vec3 at) {
    engine::SceneObject& copy = pool->GetObject(*orb);
    copy.SetPosition(at);
    return copy;
  }
  engine::SceneObject& Hit(float damage) {
    engine::SceneObject& shown = pool->GetObject(*number);
    // Started on the enemy and not on the number, so switching the enemy off cuts Show short.
    enemy->StartSequence(shown.GetComponent<伤害数字>()->Show(damage));
    return shown;
  }

  ObjectPool* pool = nullptr;
  炮塔槽* base = nullptr;
  Player* player = nullptr;
  engine::SceneObject* orb = nullptr;
  engine::SceneObject* number = nullptr;
  HurtTarget* enemy = nullptr;
};

TEST_F(OrbsAndNumbers, OrbBurstsFliesToTheBarAndPaysOneExperienceAndScoreAtTwoPointOneSeconds) {
  engine::SceneObject& a = Drop({-2, 0, 0});
  engine::SceneObject& b = Drop({-2, 0, 0});
  EXPECT_FALSE(a.child(0)->activeSelf()) << "hidden before the burst";
  RunSeconds(0.15f);
  EXPECT_TRUE(a.child(0)->activeSelf());

  // The payment is bracketed: nothing at 2.05 s, one point from each of the two orbs at 2.15 s.
  // The orbs then rest at the bar until about 2.7 s, and their return must not pay again.
  RunSeconds(1.9f);  // 2.05 s
  EXPECT_EQ(base->exp, 0);
  RunSeconds(0.1f);  // 2.15 s
  EXPECT_EQ(base->exp, 2);
  EXPECT_EQ(player->score, 2);
  EXPECT_EQ(a.position(), experienceHolder->position());
  EXPECT_EQ(audio().PlayCount("拾取"), 2);

  RunSeconds(0.5f);  // 2.65 s
  EXPECT_TRUE(a.activeSelf());
  RunSeconds(0.1f);  // 2.75 s
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_EQ(base->exp, 2);
}

TEST_F(OrbsAndNumbers, OrbFreezesWhilePausedAndGivesNothingOnceTakenAway) {
  Drop({0, 0, 0});
  engine::SceneObject& cut = Drop({0, 0, 0});
  RunSeconds(1);
  engine.time().SetTimeScale(0);
  // Had paused time counted, both orbs would have paid by now. Only 1 + 1.2 = 2.2 s of game time
  // pass in all, enough for the orb left in play; the one taken back at 1 s pays nothing.
  RunSeconds(5);
  EXPECT_EQ(base->exp, 0);
  engine.time().SetTimeScale(1);
  pool->PushObject(cut);
  RunSeconds(1.2f);
  EXPECT_EQ(base->exp, 1);
  EXPECT_EQ(player->score, 1);
}

TEST_F(OrbsAndNumbers, NumberTextHasOneDecimal) {
  // 0.25 is exact in binary and so a true tie: it must go up to 0.3, where rounding ties to even
  // would give 0.2.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{12.46, 1, "12.5"}, {7, 1, "7.0"}, {0.04, 1, "0.0"}, {100, 1, "100.0"},
               {0.25, 1, "0.3"},   {59.5, 0, "60"}, {601.2, 0, "601"}};
  for (const auto& c : cases) EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value;

  EXPECT_EQ(Hit(12.46f).GetComponent<engine::TextLabel>()->text, "12.5");
}

// Each element's number wears its mark whatever the palette; the colour-blind palette changes only
// the elements' colours.
TEST_F(OrbsAndNumbers, AnElementsNumberWearsItsMarkAndTheColourBlindPaletteRecoloursIt) {
  // Set on the template before any copy is taken, so that the copies carry the marks and colours.
  auto& prefab = *number->GetComponent<伤害数字>();
  prefab.elementMarks = {"T", "H", "V", "F", "I"};
  prefab.colourBlindColours = {{1, 1, 0, 1}, {1, 1, 1, 1}, {0.8f, 0.5f, 0.7f, 1}, {0.8f, 0.4f, 0, 1}, {0.3f, 0.7f, 0.9f, 1}};
  const engine::Color hitColour{0.1f, 0.2f, 0.3f, 1};
  struct Case {
    DamageSource source;
    const char* text;
    std::size_t colourBlindIndex;  // 5: keeps the hit's colour
  };
  const Case cases[] = {{DamageSource::Bullet, "4.0", 5},   {DamageSource::Turret, "4.0", 5},     {DamageSource::Thunder, "T 4.0", 0},
                        {DamageSource::Halo, "H 4.0", 1},   {DamageSource::BlackHole, "V 4.0", 2}, {DamageSource::Burning, "F 4.0", 3},
                        {DamageSource::FrostShard, "I 4.0", 4}};
  for (int colourBlind : {0, 1}) {
    engine.settings().Set(engine::settings::kColourBlindPalette, colourBlind);
    for (const Case& c : cases) {
      engine::SceneObject& shown = pool->GetObject(*number);
      shown.GetComponent<伤害数字>()->Style(c.source, hitColour);
      // Style comes before Show. No frame runs before the checks, so text and colour must be in
      // place by Show's first wait.
      enemy->StartSequence(shown.GetComponent<伤害数字>()->Show(4));
      const engine::TextLabel& label = *shown.GetComponent<engine::TextLabel>();
      EXPECT_EQ(label.text, c.text);
      // Index 5 lies past the five colours; the test of the index keeps it from being used.
      const engine::Color expected = colourBlind && c.colourBlindIndex < 5 ? prefab.colourBlindColours[c.colourBlindIndex] : hitColour;
      EXPECT_EQ(label.color, expected) << c.text << " with the colour-blind palette " << colourBlind;
    }
  }
}

TEST_F(OrbsAndNumbers, NumberPopsShrinksAndReturnsAtOnePointOneSeconds) {
  engine::SceneObject& shown = Hit(3);
  RunSeconds(0.35f);
  EXPECT_NEAR(shown.localScale().x, 伤害数字::kDisplayScale, 1e-4f);
  RunSeconds(0.7f);  // 1.05 s
  EXPECT_TRUE(shown.activeSelf());
  RunSeconds(0.1f);  // 1.15 s
  EXPECT_FALSE(shown.activeSelf());
  EXPECT_EQ(shown.localScale().x, 0);

  // The pool hands out the same object, which the first showing left at scale 0; it has to run its
  // whole course a second time.
  EXPECT_EQ(&Hit(4), &shown);
  RunSeconds(1.2f);
  EXPECT_FALSE(shown.activeSelf()) << "a reused number returns again";
  EXPECT_EQ(pool->IdleCount("Number"), 1u);
}

TEST_F(OrbsAndNumbers, NumberCutOffWithItsCallerReturnsItselfAtOnePointFiveSeconds) {
  engine::SceneObject& shown = Hit(5);
  RunSeconds(0.5f);
  // Show stops here at 0.5 s. The number's own timer counts from the take, so it is still out at
  // 1.4 s and gone at 1.6 s.
  enemy->object().SetActive(false);
  RunSeconds(0.9f);  // 1.4 s
  EXPECT_TRUE(shown.activeSelf());
  RunSeconds(0.2f);  // 1.6 s
  EXPECT_FALSE(shown.activeSelf());
}

TEST_F(OrbsAndNumbers, LateShowNeverReturnsALaterTakeOfItsNumber) {
  engine::SceneObject& shown = pool->GetObject(*number);
  RunSeconds(0.5f);
  // Started 0.5 s after the take, Show would end at 1.6 s, later than the number's own return at
  // 1.5 s. The object is taken again at 1.55 s, so the old Show's end must not push the new take
  // back into the pool.
  enemy->StartSequence(shown.GetComponent<伤害数字>()->Show(1));
  RunSeconds(1.05f);  // 1.55 s: back to the pool by its own timer, then taken again
  ASSERT_FALSE(shown.activeSelf());
  EXPECT_EQ(&pool->GetObject(*number), &shown);
  RunSeconds(0.2f);  // the late Show ends here
  EXPECT_TRUE(shown.activeSelf());
}

}  // namespace
}  // namespace game
