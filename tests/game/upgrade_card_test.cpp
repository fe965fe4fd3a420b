/*
 * Applies cards to a small world and checks what the gun, player, camera and base hold afterwards.
 * Two paths are used: stats.Apply called directly, for the arithmetic, and a card dealt on an
 * opened panel and clicked, for what a pick does besides, such as building a turret, granting
 * skills or leaving the panel's list. On the second path MakeCard makes a template, the panel
 * shows a copy of it, and Pick clicks that copy.
 */
#include <functional>

#include "tests/game/card_scene.h"

namespace game::card_test {
namespace {

class UpgradeCards : public CardScene {
 protected:
  // A build card dealt on an open panel, ready to be picked.
  cardbuff& DealBuildCard(const std::string& name, engine::TemplateRef build = {}) {
    cardbuff& card = MakeCard<cardbuff>(name);
    // Set on the template before dealing, so that the copy on the panel carries it. The caller
    // gets that copy, and what it changes there leaves the template alone.
    card.build = build;
    return Deal<cardbuff>(name);
  }
  template <class Card>
  Card& Deal(const std::string& name) {
    // Each deal opens a new panel with a single card, so the first card is the one asked for; the
    // running number keeps the panel names apart.
    炮塔选择& panel = MakePanel("Panel" + std::to_string(++panels), {world.FindTemplate(name)});
    Open(panel);
    engine.Step();
    return *panel.Cards().at(0)->GetComponent<Card>();
  }
  void Pick(UpgradeCard& card) {
    card.OnClick();
    engine.Step();
  }

  int panels = 0;
};

// Each stat field changes its own statistic, by addition or by (1 + value), with single
// precision and 1 ÷ (1 + value) for the two rates.
TEST(UpgradeCardStats, EachStatFieldChangesItsOwnStatistic) {
  struct Row {
    const char* field;
    std::function<void(CardStats&)> set;
    std::function<float(CardWorld&)> read;
    float expected;
  };
  // Rates shrink a time: a fire rate of 0.25 turns the cooldown 0.5 into 0.5 ÷ 1.25 = 0.4. Counts,
  // probabilities and health are added, as in 30 + 15 = 45, while damage multiplies, 10 × 1.2 =
  // 12.
  const Row rows[] = {
      {"射速", [](CardStats& s) { s.射速 = 0.25f; }, [](CardWorld& c) { return c.gun->shootCD; }, 0.5f * (1.0f / 1.25f)},
      {"装填速度", [](CardStats& s) { s.装填速度 = 0.5f; }, [](CardWorld& c) { return c.gun->fillTime; }, 1.5f * (1.0f / 1.5f)},
      {"弹夹容量", [](CardStats& s) { s.弹夹容量 = 4; }, [](CardWorld& c) { return float(c.gun->fullBulletNum); }, 14},
      {"连发数量", [](CardStats& s) { s.连发数量 = 2; }, [](CardWorld& c) { return float(c.gun->fireNum); }, 3},
      {"弹道", [](CardStats& s) { s.弹道 = 2; }, [](CardWorld& c) { return float(c.gun->multiBulletNum); }, 3},
      {"子弹穿透", [](CardStats& s) { s.子弹穿透 = 1; }, [](CardWorld& c) { return float(c.gun->across); }, 1},
      {"天使概率", [](CardStats& s) { s.天使概率 = 8; }, [](CardWorld& c) { return c.gun->whiteProba; }, 8},
      {"恶魔概率", [](CardStats& s) { s.恶魔概率 = 9; }, [](CardWorld& c) { return c.gun->blackProba; }, 9},
      {"雷电概率", [](CardStats& s) { s.雷电概率 = 10; }, [](CardWorld& c) { return c.gun->thunderProba; }, 10},
      {"燃烧概率", [](CardStats& s) { s.燃烧概率 = 11; }, [](CardWorld& c) { return c.gun->fireProba; }, 11},
      {"寒霜概率", [](CardStats& s) { s.寒霜概率 = 12; }, [](CardWorld& c) { return c.gun->iceProba; }, 12},
      {"生命值", [](CardStats& s) { s.生命值 = 15; }, [](CardWorld& c) { return float(c.base->health); }, 45},
      {"伤害", [](CardStats& s) { s.伤害 = 0.2f; }, [](CardWorld& c) { return c.gun->damage; }, 12},
      {"子弹大小", [](CardStats& s) { s.子弹大小 = 0.5f; }, [](CardWorld& c) { return c.gun->bulletScale; }, 1.5f},
      {"射程", [](CardStats& s) { s.射程 = 0.1f; }, [](CardWorld& c) { return c.gun->distance; }, 9 * 1.1f},
      {"天使伤害", [](CardStats& s) { s.天使伤害 = 1; }, [](CardWorld& c) { return c.gun->whiteDamage; }, 6},
      {"恶魔伤害", [](CardStats& s) { s.恶魔伤害 = 1; }, [](CardWorld& c) { return c.gun->blackDamage; }, 4},
      {"雷电伤害", [](CardStats& s) { s.雷电伤害 = 0.5f; }, [](CardWorld& c) { return c.gun->thunderDamage; }, 9},
      {"燃烧上限", [](CardStats& s) { s.燃烧上限 = 2; }, [](CardWorld& c) { return float(c.gun->fireMax); }, 5},
      {"寒霜伤害比例", [](CardStats& s) { s.寒霜伤害比例 = 0.25f; }, [](CardWorld& c) { return c.gun->iceDamageRate; }, 0.75f},
      {"移动速度", [](CardStats& s) { s.移动速度 = 0.25f; }, [](CardWorld& c) { return c.player->speed; }, 5},
      {"视野", [](CardStats& s) { s.视野 = 0.1f; }, [](CardWorld& c) { return c.camera->orthographicSize; }, kPlaySize * 1.1f},
  };
  for (const Row& row : rows) {
    // A new world for each row, so that no card builds on the one before.
    CardWorld scene;
    cardbuff& card = scene.MakeCard<cardbuff>("Card");
    row.set(card.stats);
    card.stats.Apply(card);
    EXPECT_FLOAT_EQ(row.read(scene), row.expected) << row.field;
  }
}

TEST_F(UpgradeCards, ACardOfZerosChangesNothingAndSpreadScalesBothAngles) {
  cardbuff& zeros = MakeCard<cardbuff>("Zeros");
  // Zero is neutral in each form: adding 0, multiplying by 1 + 0 and by 1 ÷ (1 + 0).
  zeros.stats.Apply(zeros);
  EXPECT_EQ(gun->shootCD, 0.5f);
  EXPECT_EQ(gun->fillTime, 1.5f);
  EXPECT_EQ(gun->damage, 10);
  EXPECT_EQ(gun->fullBulletNum, 10);
  EXPECT_EQ(player->speed, 4);
  EXPECT_EQ(camera->orthographicSize, kPlaySize);
  EXPECT_EQ(base->health, 30);

  cardbuff& spread = MakeCard<cardbuff>("Spread");
  spread.stats.散射 = 0.5f;
  spread.stats.Apply(spread);
  EXPECT_FLOAT_EQ(gun->offsetAngle, 3);
  EXPECT_FLOAT_EQ(gun->fireAngle, 15);
}

TEST_F(UpgradeCards, MultipliedStatisticsCompoundAndHealthHasNoCap) {
  cardbuff& card = MakeCard<cardbuff>("Heavy");
  card.stats.伤害 = 0.2f;
  card.stats.生命值 = 20;
  // Each factor works on the last result, 10, 12, 14.4, 17.28, while health adds 20 each time,
  // from 30 to 90.
  for (int i = 0; i < 3; ++i) card.stats.Apply(card);
  EXPECT_FLOAT_EQ(gun->damage, 17.28f) << "×1.2 three times, not +60%";
  EXPECT_EQ(base->health, 90);
}

TEST_F(UpgradeCards, TheViewGrowsOnlyWhileAtMostEightAndAHalf) {
  cardbuff& card = MakeCard<cardbuff>("View");
  card.stats.视野 = 0.1f;
  // The limit of 8.5 is tested before growing and does not cap the result: 8.0 passes and becomes
  // 8.8, and 8.8 is then refused.
  camera->orthographicSize = 8.0f;
  card.stats.Apply(card);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 8.8f);
  card.stats.Apply(card);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 8.8f);
}

TEST_F(UpgradeCards, BuildCardsFillTheSlotsInOrderThenOnlyGiveTheirBonus) {
  炮塔& turret = MakeTurretTemplate();
  // One card more than there are slots. All of them, the last included, raise the damage, hence
  // five factors of 1.5 for four slots.
  for (int i = 0; i < kSlots + 1; ++i) {
    cardbuff& card = DealBuildCard("Build" + std::to_string(i), &turret.object());
    card.stats.伤害 = 0.5f;
    Pick(card);
    EXPECT_EQ(engine.time().timeScale(), 1);
  }
  EXPECT_EQ(base->buildNum, kSlots);
  std::vector<engine::Vec3> built;
  // The built copies are roots named after the template with (Clone) added, so the template itself
  // is not counted.
  for (engine::SceneObject* root : world.roots())
    if (root->name() == "Turret(Clone)") built.push_back(root->position());
  ASSERT_EQ(built.size(), static_cast<std::size_t>(kSlots)) << "the card beyond the last slot builds nothing";
  for (int i = 0; i < kSlots; ++i) EXPECT_EQ(built[static_cast<std::size_t>(i)], base->object().child(static_cast<std::size_t>(i))->position());
  EXPECT_FLOAT_EQ(gun->damage, 10 * 1.5f * 1.5f * 1.5f * 1.5f * 1.5f) << "every card still gave its bonus";
}

TEST_F(UpgradeCards, ACardDealtWithEverySlotTakenSaysSo) {
  炮塔& turret = MakeTurretTemplate();
  cardbuff& cardTemplate = MakeCard<cardbuff>("Build");
  cardTemplate.build = &turret.object();
  engine::SceneObject& note = world.CreateObject("SlotsFull", &cardTemplate.object());
  note.SetActive(false);
  cardTemplate.slotsFullNote = &note;
  // Each call deals a new card, because the note is settled for a card as it is dealt. Writing
  // buildNum directly then stands for four picks.
  auto noteShown = [&] { return Deal<cardbuff>("Build").slotsFullNote->activeSelf(); };
  EXPECT_FALSE(noteShown());
  base->buildNum = kSlots;
  EXPECT_TRUE(noteShown());
}

TEST_F(UpgradeCards, ABuildCardWithoutATurretKeepsTheSlot) {
  Pick(DealBuildCard("Stat"));
  EXPECT_EQ(base->buildNum, 0);
}

TEST_F(UpgradeCards, SkillCardsGrantSkillsThatStayAndAddTheirExtras) {
  cardSkill& grant = MakeCard<cardSkill>("Grant");
  grant.isThunderToFire = grant.isFireToThunder = grant.isBlackToWhite = grant.isIceBuffBlack = grant.isIceToWhite = true;
  grant.extraThunderNumBuff = 1;
  grant.extraBlackScale = 0.25f;
  cardSkill& plain = MakeCard<cardSkill>("Plain");
  plain.extraThunderNumBuff = 1;
  // Plain leaves the flags false and is picked after Grant, so flags that were simply copied over
  // would be lost here. The extras add up over the three picks, 1 + 1 + 1 = 3.
  Pick(Deal<cardSkill>("Grant"));
  Pick(Deal<cardSkill>("Plain"));
  Pick(Deal<cardSkill>("Plain"));
  EXPECT_TRUE(gun->isThunderToFire && gun->isFireToThunder && gun->isBalckToWhite && gun->isIceBuffBlack && gun->isIceToWhite)
      << "a card with a flag false never clears it";
  EXPECT_EQ(gun->extraThunderNum, 3);
  EXPECT_FLOAT_EQ(gun->extraBlackScale, 0.25f);
}

TEST_F(UpgradeCards, APickedOnceOnlySkillLeavesTheSkillPanelsList) {
  MakeCard<cardSkill>("Once").isOnce = true;
  MakeCard<cardSkill>("Again");
  MakeCard<cardSkill>("Other");
  const engine::TemplateRef once = world.FindTemplate("Once"), again = world.FindTemplate("Again"), other = world.FindTemplate("Other");
  // Once stands in the list twice, so two rounds are played. Where a round shows no such card, the
  // panel stays open and TimePlay ends the round.
  炮塔选择& skills = MakePanel("被动选择", {again, once, other, once});
  for (int pick = 0; pick < 2; ++pick) {
    Open(skills);
    engine.Step();
    for (engine::SceneObject* card : skills.Cards())
      if (card->name() == "Once(Clone)") {
        EXPECT_EQ(card->GetComponent<cardSkill>()->listNum, skills.numList[static_cast<std::size_t>(card->siblingIndex())]);
        Pick(*card->GetComponent<cardSkill>());
        break;
      }
    if (skills.object().activeSelf()) skills.TimePlay();
    engine.Step();
  }
  // Both entries are gone, and the two other cards keep their order.
  EXPECT_EQ(skills.buildList, (std::vector<engine::TemplateRef>{again, other}));

  Open(skills);
  engine.Step();
  Pick(*skills.Cards().at(0)->GetComponent<cardSkill>());
  EXPECT_EQ(skills.buildList.size(), 2u) << "a card that is not once-only stays";
}

}  // namespace
}  // namespace game::card_test
