/*
 * Keeps the run's central state: crystal health, experience and level, the boss's release and the
 * end of the run with its pay. Each Update shows the health, works out the experience threshold,
 * levels up if it is reached, moves the bar and checks for defeat. Damage arrives between updates
 * through DecreaseHealth, which lowers the health and plays the feedback; the next Update notices
 * zero, ends the run once and then slows time and music frame by frame. Health, isOver and won
 * together decide whether damage and level-ups still count.
 */
#include "game/progression/crystal_base.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/path_lookup.h"
#include "game/core/clock_text.h"
#include "game/player/player.h"
#include "game/progression/card_draw.h"
#include "game/progression/gold_purse.h"
#include "game/progression/heat_ladder.h"
#include "game/progression/survival_timer.h"
#include "game/stats/run_statistics.h"

namespace game {

namespace {

// Start reads the purse under this key and PayOut writes it back, so both must use the same one.
constexpr std::string_view kGoldKey = "Gold";

// ScaleChange: the label's squeeze.
constexpr float kPulseScale = 0.75f;
constexpr float kPulseSeconds = 0.12f;

// Returns nothing for a missing row, first child or label, so the caller can test just the result.
engine::TextLabel* FirstChildLabel(const engine::SceneObject* row) {
  const engine::SceneObject* cell = row ? row->child(0) : nullptr;
  return cell ? cell->GetComponent<engine::TextLabel>() : nullptr;
}

}  // namespace

template <class T>
T* 炮塔槽::Cached(engine::Ref<T>& cache, const engine::ScenePath<T>& where) {
  // An empty cache is looked up again on each call, so a target that appears later in the scene is
  // still found.
  if (!cache) cache = engine::FindAtPath(where, *this);
  return cache.get();
}

std::int32_t 炮塔槽::ThresholdFor(std::int32_t level, std::int32_t demandEXP) {
  // Level 1 needs demandEXP itself, level 2 needs 2 more and level 5 needs 20 more.
  return demandEXP + level * (level - 1);
}

void 炮塔槽::Describe(engine::FieldVisitor& v) {
  v.Field("boss", boss);
  v.Field("hurtRumble", hurtRumble);
  v.Field("bossRumble", bossRumble);
  v.Field("level", level);
  v.Field("demandEXP", demandEXP);
  v.Field("maxExp", maxExp);
  v.Field("health", health);
  v.Field("exp", exp);
  v.Field("cardSelect", cardSelect);
  v.Field("skillSelect", skillSelect);
  v.Field("buildNum", buildNum);
  v.Field("isOver", isOver);
  v.Field("won", won);
  v.Field("overMenu", overMenu);
  v.Field("Gold", Gold);
  v.Field("practice", practice);
  v.Field("armour", armour);
  v.Field("expGain", expGain);
  v.Field("turretDamage", turretDamage);
  v.Field("goldGain", goldGain);
  v.Field("hitCarry", hitCarry);
  v.LooksUp(kLevelUpCue);
  v.LooksUp(kHurtCue);
  v.LooksUp(kGameMusic);
  v.LooksUp(kHealthLabel);
  v.LooksUp(kExperienceBar);
  v.LooksUp(kHurtOverlay);
  v.LooksUp(kCrystal);
  v.Operation("DecreaseHealth", engine::ArgKind::Int,
              [&](const engine::OperationArgument& a) { DecreaseHealth(a.integer()); });
}

void 炮塔槽::Start() {
  Gold = GoldPurse::FromSaved(engine().store().GetInt(kGoldKey, 0));
  Cached(levelUpAud, kLevelUpCue);
  Cached(hurtAud, kHurtCue);
}

void 炮塔槽::Update() {
  ShowHealth();
  // Must precede TryLevelUp, which compares exp with it. After a level-up it holds the old level's
  // threshold until the next Update, which does no harm to the bar as exp is then 0.
  maxExp = ThresholdFor(level, demandEXP);
  // A broken crystal levels up no more, nor one that has won: no card panel opens over the
  // game-over panel or the win menu.
  if (!isOver && !won && health > 0) TryLevelUp();
  RaiseExperienceBar();
  if (health <= 0) {
    if (!isOver) EndRun();
    // Runs every frame while the health is gone, whereas EndRun is held to one call by isOver.
    SlowDown();
  }
  ReleaseBoss();
}

void 炮塔槽::DecreaseHealth(std::int32_t damage) {
  if (isOver || won || health <= 0) return;
  // Clamped at 0, so a hit larger than the remaining health leaves exactly the value that Update
  // takes as defeat. A hit that armour reduces to 0 still plays all the feedback below.
  health = std::max(health - DamageAfterArmour(damage), 0);
  if (engine::TextLabel* label = Cached(healthLabel, kHealthLabel)) StartSequence(ScaleChange(label->object().ref()));
  if (HurtFlash* edges = Cached(hurtOverlay, kHurtOverlay)) edges->Flash();
  if (CrystalHurt* crystal = Cached(crystalHurt, kCrystal)) crystal->Hurt();
  if (hurtAud) hurtAud->Play();
  engine().input().RequestRumble(hurtRumble.x, hurtRumble.y);
}

engine::Sequence 炮塔槽::ScaleChange(engine::ObjectRef obj) {
  engine::TweenSystem& tweens = engine().tweens();
  if (obj) tweens.Scale(*obj, kPulseScale, kPulseSeconds);
  co_await engine::WaitSeconds(kPulseSeconds);
  // The reference is tested again because the label may have been destroyed during the wait.
  if (obj) tweens.Scale(*obj, 1, kPulseSeconds);
}

engine::Sequence 炮塔槽::OverMusic() {
  // Waits in real time, since SlowDown is bringing game time to a halt meanwhile.
  co_await engine::WaitRealSeconds(kOverMusicDelaySeconds);
  if (overMenu)
    if (auto* cue = overMenu->GetComponent<engine::AudioCue>()) cue->Play();
}

void 炮塔槽::ShowHealth() {
  if (engine::TextLabel* label = Cached(healthLabel, kHealthLabel)) label->text = std::to_string(std::max(health, 0));
}

void 炮塔槽::TryLevelUp() {
  if (level > kLastLevelUpLevel || exp < static_cast<float>(maxExp)) return;
  if (levelUpAud) levelUpAud->Play();
  // Decided by the level being left, before it is raised, so the panel belongs to the level just
  // completed.
  const bool skill = level % kSkillLevelStep == 0;
  const bool opened = OpenLevelUpPanel(skill ? skillSelect : cardSelect, skill ? "skillSelect" : "cardSelect");
  // Experience above the threshold is dropped: reaching 130 where 100 was needed starts the next
  // level at 0. So one Update gains at most one level.
  exp = 0;
  ++level;
  RunStatistics::ReportLevel(level);
  if (engine::FillImage* bar = ExperienceBar()) bar->SetFill(0);
  // Only a panel that can hand out a card may pause the fight: nothing else would resume it.
  if (opened) engine().time().SetTimeScale(0);
}

bool 炮塔槽::OpenLevelUpPanel(engine::ObjectRef& panel, std::string_view field) {
  if (panel) {
    panel->SetActive(true);
    return true;
  }
  std::string key = std::string(kTypeName) + "|" + std::string(field);
  // Reported once per field name; without the check, each level-up lacking that panel would log
  // again.
  if (object().world().FirstReport(key))
    engine::Log::Write(std::string(kTypeName) + " on " + object().path() + ": no " + std::string(field) +
                       " panel is set; its level-ups go on without pausing");
  return false;
}

void 炮塔槽::RaiseExperienceBar() {
  engine::FillImage* bar = ExperienceBar();
  // The bar only climbs here, at a fixed pace towards the share of the threshold reached;
  // TryLevelUp is what drops it to 0.
  if (bar && bar->fillAmount < exp / static_cast<float>(maxExp))
    bar->SetFill(bar->fillAmount + kBarRisePerSecond * engine().time().dt());
}

void 炮塔槽::EndRun() {
  isOver = true;
  // Closing a card panel resumes the game, so it has to happen before SlowDown takes over the time
  // scale later in the same Update.
  CloseLevelUpPanels();
  const std::int32_t score = RunScore();
  if (overMenu) {
    if (auto* panel = overMenu->GetComponent<engine::PanelAlpha>()) {
      // Unscaled, because the menu has to finish appearing while game time runs down to a stop.
      engine().tweens().Fade(*panel, 1, kOverMenuFadeSeconds).Unscaled();
      panel->takesPointer = true;
    }
    if (engine::TextLabel* time = FirstChildLabel(overMenu->child(0))) time->text = ClockText(SurvivalSeconds());
    if (engine::TextLabel* points = FirstChildLabel(overMenu->child(1))) points->text = std::to_string(score);
  }
  if (!practice) PayOut();
  RunStatistics::ReportRunEnded(false);
  StartSequence(OverMusic());
}

// A panel a level-up opened before the end (a give-up from the pause over the cards).
void 炮塔槽::CloseLevelUpPanels() {
  for (const engine::ObjectRef& panel : {cardSelect, skillSelect}) {
    if (!panel || !panel->activeSelf()) continue;
    // A panel that deals cards closes itself so that its cards go too; one without that component
    // is just switched off.
    if (auto* draw = panel->GetComponent<炮塔选择>()) draw->Close();
    else panel->SetActive(false);
  }
}

void 炮塔槽::SlowDown() {
  const float scale = engine().time().timeScale();
  // A scale already at 0 stays there, so nothing starts time again once it has stopped.
  engine().time().SetTimeScale(scale > 0 ? scale - engine().time().dt() / kSlowDownSeconds : 0);
  if (engine::AudioCue* music = Cached(gameMusic, kGameMusic); music && music->pitch() > 0)
    music->SetPitch(music->pitch() - kPitchDropPerSecond * engine().time().dt());
}

void 炮塔槽::ReleaseBoss() {
  // Once: an endless run keeps its fallen boss, put away until it returns on its own.
  if (bossReleased || !boss || boss->activeSelf() || SurvivalSeconds() < 计时器::BossSeconds()) return;
  bossReleased = true;
  boss->SetActive(true);
  engine().input().RequestRumble(bossRumble.x, bossRumble.y);
}

engine::FillImage* 炮塔槽::ExperienceBar() {
  if (!experienceBar) {
    const engine::SceneObject* holder = engine::FindAtPath(kExperienceBar, *this);
    const engine::SceneObject* image = holder ? holder->child(0) : nullptr;
    experienceBar = image ? image->GetComponent<engine::FillImage>() : nullptr;
    // Covers a holder that was found but whose first child carries no FillImage. The empty cache
    // means the search is repeated on the next call.
    if (holder && !experienceBar) engine::ReportMissingPath(*this, kExperienceBar.path, "FillImage on its first child");
  }
  return experienceBar.get();
}

std::int32_t 炮塔槽::RunPay() const { return practice ? 0 : HeatLadder::Pay(PayFor(RunScore())); }

std::int32_t 炮塔槽::PayOut() {
  const std::int32_t pay = RunPay();
  // Adds to the Gold read in Start, not to the stored amount, so a second call with the same score
  // writes the same total instead of paying twice.
  engine().store().SetInt(kGoldKey, GoldPurse::Plus(Gold, pay));
  return pay;
}

std::int32_t 炮塔槽::PayFor(std::int32_t score) const {
  // The bonus is rounded down: a score of 105 with a gain of 0.1 gives 10 extra, 115 in all.
  // Negative scores and gains yield no bonus. The cap on the next line is needed because
  // converting a double beyond the integer range is undefined.
  const double bonus = std::floor(static_cast<double>(std::max(score, 0)) * std::max(goldGain, 0.0f));
  return GoldPurse::Plus(score, static_cast<std::int32_t>(std::min<double>(bonus, std::numeric_limits<std::int32_t>::max())));
}

std::int32_t 炮塔槽::DamageAfterArmour(std::int32_t damage) {
  if (armour <= 0) return damage;
  // The fraction lost to rounding is carried to the next hit. With armour 0.25, two hits of 5 are
  // worth 3.75 each: the first takes 3 and carries 0.75, the second makes 4.5, takes 4 and carries
  // 0.5. Armour of 1 or more lets nothing new through.
  const float taken = static_cast<float>(damage) * std::max(1.0f - armour, 0.0f) + hitCarry;
  const float whole = std::floor(taken);
  hitCarry = taken - whole;
  return static_cast<std::int32_t>(whole);
}

float 炮塔槽::SurvivalSeconds() {
  // Read in the running world, as the scene's singletons are.
  const engine::World* world = engine::World::Current();
  const 计时器* timer = world ? 计时器::OnMainCamera(*world) : nullptr;
  // Without a timer the run counts as 0 seconds old, both for the clock on the menu and for the
  // boss's release.
  return timer ? timer->timer : 0;
}

std::int32_t 炮塔槽::RunScore() {
  const Player* player = Player::Instance();
  return player ? player->score : 0;
}

}  // namespace game
