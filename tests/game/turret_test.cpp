/*
 * Plays small scenes in engine steps and checks how a turret picks a target, fires, levels up,
 * shows its level and goes away. The fixture keeps one template: a test sets its fields first,
 * then Place copies it and waits until the copy has popped up. Level-ups are forced by writing exp
 * and stepping once, after which the turret, its label, the gun and the banner holder are
 * compared.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/text_label.h"
#include "game/turrets/engineer.h"
#include "game/turrets/level_up_feed.h"
#include "game/ui/sandbox_start.h"
#include "tests/game/card_scene.h"

namespace game::card_test {
namespace {

class Turret : public CardScene {
 protected:
  Turret() : turretTemplate(MakeTurretTemplate()) {}

  炮塔& Place(engine::Vec3 at = {}) {
    炮塔& turret = PlaceTurret(turretTemplate, at);
    RunSeconds(炮塔::kPopSeconds);  // it pops up, and its range with it
    return turret;
  }

  炮塔& turretTemplate;
};

TEST_F(Turret, LocksOnToTheFirstEnemyAndKeepsItUntilItIsInactive) {
  // Both stand nearer than the two later enemies, 1 unit against 2, and come first, so the turret
  // passes them over by tag and not by distance or order.
  MakeEnemy({1, 0, 0}, "boss");
  MakeEnemy({0, 1, 0}, "Untagged");
  炮塔& turret = Place();
  engine::SceneObject& first = MakeEnemy({2, 0, 0});
  engine::SceneObject& second = MakeEnemy({0, -2, 0});
  Steps(3);
  ASSERT_EQ(turret.target(), &first) << "the first contact reported wins; bosses and others are ignored";

  first.SetPosition({50, 0, 0});
  Steps(3);
  EXPECT_EQ(turret.target(), &first) << "leaving the range does not drop the target";

  // The second enemy has been in range all along, yet the step that sees the inactive target only
  // clears it; the new lock comes within the two steps after.
  first.SetActive(false);
  Steps(1);
  EXPECT_EQ(turret.target(), nullptr);
  Steps(2);
  EXPECT_EQ(turret.target(), &second);
}

TEST_F(Turret, TwoTurretsMayShareOneTarget) {
  炮塔& left = Place({-1, 0, 0});
  炮塔& right = Place({1, 0, 0});
  engine::SceneObject& enemy = MakeEnemy({0, 0.5f, 0});
  Steps(3);
  EXPECT_EQ(left.target(), &enemy);
  EXPECT_EQ(right.target(), &enemy);
}

// A new turret waits one full cooldown, counted while it has a target; its first volley flies
// in the aim of the frame before, and the aim then follows the target.
TEST_F(Turret, FiresAfterAFullCooldownWithATargetAndAimsAfterTheCooldownStep) {
  炮塔& turret = Place();
  // Twice the 1 s cooldown passes with no enemy, so a cooldown that ran without a target would
  // fire as soon as one came.
  RunSeconds(2);
  EXPECT_TRUE(BulletsInFlight().empty()) << "no target, no cooldown";
  EXPECT_EQ(turret.aim(), engine::Vec2{}) << "a turret that never aimed has no direction";

  MakeEnemy({0, 2, 0});
  Steps(2);
  ASSERT_TRUE(turret.target());
  EXPECT_FLOAT_EQ(turret.aim().y, 1);
  EXPECT_NEAR(turret.object().rotation(), 90, 1e-3f);
  RunSeconds(0.95f);
  EXPECT_TRUE(BulletsInFlight().empty()) << "the cooldown counts only while there is a target";
  ASSERT_TRUE(RunUntilShot(6));
  EXPECT_EQ(turret.exp, 1) << "one point per volley";
  Steps(1);
  EXPECT_EQ(FlightAngles(), std::vector<float>{90});
}

TEST_F(Turret, VolleysAreShotsThreeHundredthsApartOfFannedBullets) {
  // Neighbouring bullets are fireAngle apart, here 10 degrees. An odd fan is centred on the aim,
  // while an even one starts at -9 for each pair: 2 bullets start at -9, 4 at -18 and so go on to
  // -8, 2 and 12.
  const struct {
    int bullets;
    std::vector<float> angles;
  } fans[] = {{3, {-10, 0, 10}}, {2, {-9, 1}}, {4, {-18, -8, 2, 12}}};
  for (const auto& fan : fans) {
    CardWorld scene;
    炮塔& t = scene.MakeTurretTemplate();
    t.fireAngle = 10;
    t.multiBulletNum = fan.bullets;
    t.fireNum = 3;
    t.shootCD = 0.5f;
    炮塔& turret = scene.PlaceTurret(t, {});
    scene.MakeEnemy({2, 0, 0});
    scene.RunSeconds(炮塔::kPopSeconds);
    ASSERT_TRUE(turret.target());
    ASSERT_TRUE(scene.RunUntilShot());
    scene.Steps(1);
    ASSERT_EQ(scene.FlightAngles(), fan.angles) << fan.bullets << " bullets: the first shot";
    scene.Steps(1);
    EXPECT_EQ(scene.BulletsInFlight().size(), 2u * static_cast<std::size_t>(fan.bullets)) << "the second shot, 0.03 s later";
    scene.Steps(2);
    EXPECT_EQ(scene.BulletsInFlight().size(), 3u * static_cast<std::size_t>(fan.bullets));
    EXPECT_EQ(turret.exp, 1) << "experience counts volleys, not bullets";
    EXPECT_EQ(scene.audio().PlayCount("shot"), 3);
  }
}

TEST_F(Turret, LevelsGrowTheTurretAndGiveTheBonusAgainEachTime) {
  turretTemplate.damageBuff = 0.5f;
  turretTemplate.shootCDBuff = 1;
  turretTemplate.bulletScaleBuff = 0.25f;
  turretTemplate.multiBulletNumBuff = 1;
  turretTemplate.fireNumBuff = 2;
  turretTemplate.bulletAcrossBuff = 5;
  turretTemplate.object().GetComponent<cardbuff>()->stats.伤害 = 0.1f;
  // The bonus card names the turret itself as its build. A level-up that acted like a picked card
  // would place another turret, which the unchanged buildNum below rules out.
  turretTemplate.object().GetComponent<cardbuff>()->build = &turretTemplate.object();
  炮塔& turret = Place();
  EXPECT_EQ(turret.maxExp, 2) << "levelUpScale × level";

  for (int level = 2; level <= 4; ++level) {
    // Half a point too much shows what happens to the rest: at level 1 the threshold is 2, exp 2.5
    // gives one level and returns to 0, and the next threshold is 4.
    turret.exp = turret.maxExp + 0.5f;
    engine.Step();
    EXPECT_EQ(turret.level, level);
    EXPECT_EQ(turret.exp, 0) << "surplus experience is discarded";
    EXPECT_EQ(turret.maxExp, 2.0f * static_cast<float>(level));
    EXPECT_EQ(turret.label()->GetComponent<engine::TextLabel>()->text, "Lv" + std::to_string(level));
  }
  // Three level-ups, from 1 to 4: damage and bullet scale multiply by 1 + buff, the cooldown
  // divides by it (1, 0.5, 0.25, 0.125), and the bullet and shot counts add theirs, 1 + 3 × 1 = 4
  // and 1 + 3 × 2 = 7.
  EXPECT_FLOAT_EQ(turret.damage, 4 * 1.5f * 1.5f * 1.5f);
  EXPECT_FLOAT_EQ(turret.shootCD, 1.0f / 8);
  EXPECT_FLOAT_EQ(turret.bulletScale, 1.25f * 1.25f * 1.25f);
  EXPECT_EQ(turret.multiBulletNum, 4);
  EXPECT_EQ(turret.fireNum, 7);
  EXPECT_EQ(turret.bulletAcross, 0) << "penetration does not grow";
  EXPECT_FLOAT_EQ(gun->damage, 10 * 1.1f * 1.1f * 1.1f) << "the bonus card, once per level";
  EXPECT_EQ(base->buildNum, 0) << "a level-up builds nothing";
  EXPECT_EQ(audio().PlayCount("turret_up"), 3);
  EXPECT_EQ(world.Find("Sparks(Clone)")->position(), (engine::Vec3{0, -0.45f, 0}));
}

// An arena that starts late (the late game) grows its turrets at once: as far as the same
// level-ups would have, the player's bonus once per level, but without their sounds and banners.
TEST_F(Turret, AnArenaThatStartsLateGrowsItsTurretsAsTheirLevelUpsWouldWithoutTheShow) {
  turretTemplate.damageBuff = 0.5f;
  turretTemplate.shootCDBuff = 1;
  turretTemplate.fireNumBuff = 2;
  turretTemplate.object().GetComponent<cardbuff>()->stats.伤害 = 0.1f;
  炮塔& levelled = Place({-1, 0, 0});
  for (int level = 2; level <= 4; ++level) {
    levelled.exp = levelled.maxExp + 0.5f;
    engine.Step();
  }
  // The gun already carries three bonuses from the first turret, so it is read here and only the
  // second turret's share is measured below.
  const float gunAfterLevelUps = gun->damage;
  const int sounds = audio().PlayCount("turret_up");

  炮塔& grown = Place({1, 0, 0});
  world.CreateObject("Sandbox").AddComponent<SandboxStart>().turretLevel = 4;
  engine.Step();
  EXPECT_EQ(grown.level, 4);
  EXPECT_EQ(levelled.level, 4) << "already there";
  EXPECT_FLOAT_EQ(grown.damage, levelled.damage);
  EXPECT_FLOAT_EQ(grown.shootCD, levelled.shootCD);
  EXPECT_EQ(grown.fireNum, levelled.fireNum);
  EXPECT_EQ(grown.maxExp, levelled.maxExp);
  EXPECT_EQ(grown.label()->GetComponent<engine::TextLabel>()->text, "Lv4");
  EXPECT_FLOAT_EQ(gun->damage, gunAfterLevelUps * 1.1f * 1.1f * 1.1f) << "three more levels' bonus";
  EXPECT_EQ(audio().PlayCount("turret_up"), sounds) << "no level-up show";
}

// The banner runs its own show: it stays 4 s, fades for 2 s and goes, also when its turret is
// gone first.
TEST_F(Turret, TheBannerFadesAndGoesEvenWhenItsTurretIsGoneFirst) {
  // Holder and turret both stand away from the origin, so a banner found at the origin takes its
  // place from neither of them.
  bannerHolder->SetPosition({3, 3, 0});
  炮塔& turret = Place({1, 1, 0});
  turret.exp = turret.maxExp;
  engine.Step();
  ASSERT_EQ(bannerHolder->childCount(), 1u);
  engine::SceneObject* banner = bannerHolder->child(0);
  EXPECT_EQ(banner->position(), engine::Vec3{});
  world.Destroy(turret.object());
  // The checks fall 0.6, 5.1 and 6.2 s after the level-up: at full size, inside the fade from 4 to
  // 6 s, and past its end.
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(banner->localScale().x, 1) << "grown in from 3";
  RunSeconds(4.5f);
  EXPECT_LT(banner->GetComponent<engine::PanelAlpha>()->alpha, 1);
  RunSeconds(1.1f);
  EXPECT_EQ(bannerHolder->childCount(), 0u);
}

// With a feed on the holder, level-ups stack as lines: the newest on top, the others one line
// lower each, the oldest dropped past the limit; none is left where the holder is not.
TEST_F(Turret, LevelUpsStackAsLinesInTheFeedNewestOnTop) {
  auto& feed = bannerHolder->AddComponent<LevelUpFeed>();
  feed.lineHeight = 40;
  feed.maxLines = 3;
  std::vector<炮塔*> turrets;
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) turrets.push_back(&Place({x, 1, 0}));
  // An ObjectRef turns false once its object is destroyed, so a dropped line can still be asked
  // about. Inserting at the front makes index 0 the newest line, matching its row in the feed.
  std::vector<engine::ObjectRef> lines;
  for (炮塔* turret : turrets) {
    turret->exp = turret->maxExp;
    engine.Step();
    lines.insert(lines.begin(), bannerHolder->children().back()->ref());
  }
  EXPECT_EQ(feed.LineCount(), 3u);
  RunSeconds(0.1f);
  EXPECT_FALSE(lines[3]) << "the oldest line makes room";
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(lines[i]);
    EXPECT_EQ(lines[i]->localPosition(), (engine::Vec3{0, -40.0f * static_cast<float>(i), 0})) << "line " << i;
  }
  RunSeconds(8);
  EXPECT_EQ(feed.LineCount(), 0u) << "each line still goes by itself";
}

TEST_F(Turret, TheLabelStandsOnTheTurretBeneathTheInterfaceAndFollowsTheRecoil) {
  // A sibling that is there first: the label can only be child 0 if it is put in front of it.
  world.CreateObject("Other", canvas);
  turretTemplate.fireBack = 0.5f;
  炮塔& turret = Place({1, 1, 0});
  ASSERT_TRUE(turret.label());
  EXPECT_EQ(canvas->child(0), turret.label()) << "labels are drawn beneath the other interface elements";
  MakeEnemy({3, 1, 0});
  ASSERT_TRUE(RunUntilShot());
  Steps(3);
  EXPECT_LT(turret.object().position().x, 1) << "the recoil pushes away from the target";
  EXPECT_LT(turret.label()->position().x, 1);
  RunSeconds(0.5f);
  EXPECT_NEAR(turret.object().position().x, 1, 1e-4f) << "and it settles back";
  EXPECT_NEAR(turret.label()->position().x, 1, 1e-4f);
}

TEST(TurretLevelLabel, ShrinksWithTheViewTextAndAllAndStopsAtZero) {
  // The share falls by 0.15 for each unit of view size above 5 and rises likewise below it: 5.4
  // gives 1 - 0.4 × 0.15 = 0.94, 2.5 gives 1.375. At 12 it would be -0.05 and is held at 0.
  const struct {
    float size, share;
  } rows[] = {{2.5f, 1.375f}, {5, 1}, {5.4f, 0.94f}, {8.5f, 0.475f}, {12, 0}, {30, 0}};
  for (const auto& row : rows) {
    CardWorld scene;
    scene.camera->orthographicSize = row.size;
    auto& label = scene.world.CreateObject("Lv").AddComponent<炮塔等级适应>();
    auto& rect = label.object().AddComponent<engine::RectSize>();
    auto& text = label.object().AddComponent<engine::TextLabel>();
    text.fontSize = 20;
    scene.engine.Step();
    scene.engine.Step();  // the text's full size is read once, not shrunk again
    EXPECT_NEAR(rect.size.x, 64 * row.share, 1e-3f) << row.size;
    EXPECT_NEAR(rect.size.y, 20 * row.share, 1e-3f) << row.size;
    EXPECT_NEAR(text.fontSize, 20 * row.share, 1e-3f) << row.size << ": the text keeps to its box";
  }
}

TEST_F(Turret, EngineerBuildsTakeSuccessiveLevelsAndVanishAfterFiveSeconds) {
  auto& engineer = player->object().AddComponent<Engineer>();
  engineer.build = {&turretTemplate.object()};
  engineer.buildLevel = 3;
  EXPECT_TRUE(Engineer::DrawBuilds(20));
  EXPECT_FALSE(Engineer::DrawBuilds(21));

  // Each build takes the current buildLevel and raises it by one: 3, then 4, with 5 left for the
  // next. Level 4 brings a threshold of 2 × 4 = 8, while damage keeps the template's 4.
  炮塔* first = engineer.BuildAt(0, {1, 0, 0});
  炮塔* second = engineer.BuildAt(0, {2, 0, 0});
  ASSERT_TRUE(first && second && first->isEngineBuild);
  engine.Step();
  EXPECT_EQ(first->level, 3);
  EXPECT_EQ(second->level, 4);
  EXPECT_EQ(second->maxExp, 8) << "the level sets the threshold";
  EXPECT_EQ(second->label()->GetComponent<engine::TextLabel>()->text, "Lv4");
  EXPECT_EQ(second->damage, 4) << "and not the statistics";
  EXPECT_EQ(engineer.buildLevel, 5);

  const engine::ObjectRef build = &first->object(), label = first->label();
  RunSeconds(5.5f);
  EXPECT_TRUE(build);
  RunSeconds(0.2f);
  EXPECT_FALSE(build);
  EXPECT_FALSE(label);
}

}  // namespace
}  // namespace game::card_test
