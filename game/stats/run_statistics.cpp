/*
 * Collects a run's figures from static report calls, which find the scene's RunStatistics and add
 * to its gathered figures. Update adds a field census by the minute, and Figures lays the live
 * clock, score, level and gold over a copy of what was gathered. The first report of the run's end
 * goes to RecordRun, which freezes the figures in atEnd, hands them to the daily run and, for a
 * run that counts, adds it to the history. A give-up must be reported before the end, since
 * RecordRun reads that flag to choose the cause.
 */
#include "game/stats/run_statistics.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/data/dump_sections.h"
#include "engine/data/scene_manager.h"
#include "engine/scene/singleton.h"
#include "engine/engine.h"
#include "engine/ui/text_label.h"
#include "game/player/player.h"
#include "game/progression/forge_bonus.h"
#include "game/progression/card_draw.h"
#include "game/progression/crystal_base.h"
#include "game/progression/heat_ladder.h"
#include "game/stats/daily_run.h"
#include "game/stats/display_name.h"
#include "game/stats/heat_records.h"
#include "game/stats/local_date.h"
#include "game/stats/run_history.h"
#include "game/turrets/turret.h"

namespace game {

namespace {
// The census comes at each whole minute of survival.
constexpr float kCensusSeconds = 60;

// A card's title, as the player read it, names it in the figures.
std::string CardName(const engine::SceneObject& card) {
  // The first title child with text gives the name; a card whose title is missing or empty falls
  // back to KindOf.
  for (const engine::SceneObject* child : card.children())
    if (child->name() == 炮塔选择::kTitleChild)
      if (const auto* title = child->GetComponent<engine::TextLabel>(); title && !title->text.empty()) return title->text;
  return RunStatistics::KindOf(card);
}
}  // namespace

std::int32_t RunFigures::Kills() const {
  std::int32_t kills = 0;
  for (const auto& [kind, count] : killsByKind) kills += count;
  return kills;
}

double RunFigures::DamageDealt() const {
  double dealt = 0;
  for (double amount : damageBySource) dealt += amount;
  return dealt;
}

engine::Json RunFigures::ToJson() const {
  engine::Json damage = engine::Json::object();
  // Every source gets a key, also one that dealt 0. The name at an index belongs to the damage at
  // the same index, so names and enum values must keep the same order.
  for (std::size_t i = 0; i < kDamageSourceCount; ++i) damage[std::string(kDamageSourceNames[i])] = damageBySource[i];
  engine::Json turretList = engine::Json::array();
  for (const TurretRecord& turret : turrets) turretList.push_back({{"name", turret.name}, {"level", turret.level}});
  engine::Json minutes = engine::Json::array();
  for (const FieldCensus& census : byMinute)
    minutes.push_back({{"minute", census.minute},
                       {"crystalLevel", census.crystalLevel},
                       {"enemiesAlive", census.enemiesAlive},
                       {"enemiesOnScreen", census.enemiesOnScreen}});
  engine::Json offers = engine::Json::array();
  for (const CardOffer& offer : cardsOffered) offers.push_back({{"level", offer.level}, {"cards", offer.cards}});
  engine::Json picks = engine::Json::array();
  for (const CardPick& pick : cardsPicked) picks.push_back({{"level", pick.level}, {"card", pick.card}});
  // The ending is null, not an empty string, while the run goes on. Kill and damage totals are
  // computed here from their breakdowns, so they cannot drift apart from them.
  return engine::Json{{"survivalSeconds", survivalSeconds},
                      {"crystalLevel", crystalLevel},
                      {"levelSeconds", levelSeconds},
                      {"score", score},
                      {"pay", pay},
                      {"forgeRanks", forgeRanks},
                      {"forgeTierCosts", forgeTierCosts},
                      {"gold", gold},
                      {"kills", Kills()},
                      {"killsByKind", killsByKind},
                      {"damageDealt", DamageDealt()},
                      {"damageBySource", damage},
                      {"cards", cards},
                      {"turrets", turretList},
                      {"mostEnemiesAlive", mostEnemiesAlive},
                      {"byMinute", minutes},
                      {"cardsOffered", offers},
                      {"cardsPicked", picks},
                      {"elites", elites},
                      {"elitesKilled", elitesKilled},
                      {"chestsByCards", chestsByCards},
                      {"events", events},
                      {"evolutions", evolutions},
                      {"cardChoices", cardChoices},
                      {"ending", ending.empty() ? engine::Json(nullptr) : engine::Json(ending)}};
}

void RunStatistics::Describe(engine::FieldVisitor&) {}

void RunStatistics::OnEnable() {
  // The section is built when a dump asks for it, through a callback that holds this object's
  // pointer; OnDisable must therefore remove it before the object goes.
  engine().dumpSections().Set(std::string(kDumpSection), [this] { return Figures().ToJson(); });
}

void RunStatistics::OnDisable() { engine().dumpSections().Remove(kDumpSection); }

void RunStatistics::Update() {
  if (atEnd) return;
  // The cast drops the fraction: 59.9 s is minute 0 and 60 s is minute 1. A run seen first at 605
  // s is in minute 10 and has its first census at minute 11.
  const auto minute = static_cast<std::int32_t>(炮塔槽::SurvivalSeconds() / kCensusSeconds);
  // A run that starts late (the boss fight on its own) counts from where it starts.
  if (nextCensusMinute == 0) nextCensusMinute = minute + 1;
  if (minute < nextCensusMinute) return;
  TakeCensus(minute);
  // Counted from the minute just taken, not from the one expected: if the clock leaps from 59 s to
  // 185 s, one census is taken for minute 3, and minutes 1 and 2 get none.
  nextCensusMinute = minute + 1;
}

void RunStatistics::TakeCensus(std::int32_t minute) {
  engine::Vec2 centre, halfView;
  if (const engine::Camera* camera = engine::Camera::main(object().world())) {
    const engine::Vec2 viewport = engine().viewport();
    const engine::Vec3 at = camera->object().position();
    centre = {at.x, at.y};
    // The orthographic size is half the view's height, and the aspect ratio widens it: size 5 in a
    // 1920 by 1080 viewport gives half extents of about 8.9 by 5.
    halfView = {camera->orthographicSize * viewport.x / viewport.y, camera->orthographicSize};
  }
  FieldCensus census = FieldCensus::Take(object().world(), centre, halfView);
  census.minute = minute;
  if (const 炮塔槽* base = 炮塔槽::Instance()) census.crystalLevel = base->level;
  gathered.byMinute.push_back(census);
}

// Works on a copy, so asking for figures in the middle of a run changes nothing gathered. After
// the end the frozen copy is returned whole, and the live values below are no longer read.
RunFigures RunStatistics::Figures() const {
  if (atEnd) return *atEnd;
  RunFigures figures = gathered;
  figures.survivalSeconds = 炮塔槽::SurvivalSeconds();
  figures.score = 炮塔槽::RunScore();
  // Without a crystal in the scene the pay is the score alone, and level and gold stay 0.
  figures.pay = figures.score;
  if (const 炮塔槽* base = 炮塔槽::Instance()) {
    figures.crystalLevel = base->level;
    figures.pay = base->RunPay();
    // The balance is the gold held plus this run's pay: 300 held and 50 paid show as 350.
    figures.gold = base->Gold + figures.pay;
  }
  if (const ForgeBonus* forge = engine::Instance<ForgeBonus>()) {
    figures.forgeRanks = forge->RanksInForce();
    figures.forgeTierCosts = forge->TierCosts();
  }
  return figures;
}

std::string RunStatistics::KindOf(const engine::SceneObject& object) {
  return engine::World::OriginalName(object.name());
}

void RunStatistics::ReportDamage(DamageSource source, float amount) {
  // The enum's value is used directly as the index, so each source needs its own slot below
  // kDamageSourceCount.
  if (RunStatistics* stats = Instance()) stats->gathered.damageBySource[static_cast<std::size_t>(source)] += amount;
}

void RunStatistics::ReportKill(const engine::SceneObject& enemy) {
  RunStatistics* stats = Instance();
  if (!stats) return;
  const std::string kind = KindOf(enemy);
  ++stats->gathered.killsByKind[kind];
  // The title is looked up only at a kind's first kill; later kills of that kind add to the count
  // alone.
  if (!stats->gathered.kindTitles.contains(kind)) stats->gathered.kindTitles.emplace(kind, DisplayName::Of(enemy, kind));
}

// A scene without statistics (the menu) counts nothing: every report is skipped there.
void RunStatistics::ReportEnemyEntered() {
  RunStatistics* stats = Instance();
  if (!stats) return;
  // The running count stays out of the gathered figures, which keep only its peak: three enter,
  // two leave and one enters gives a peak of 3.
  ++stats->enemiesAlive;
  if (stats->enemiesAlive > stats->gathered.mostEnemiesAlive) stats->gathered.mostEnemiesAlive = stats->enemiesAlive;
}

void RunStatistics::ReportEnemyLeft() {
  // A leave with no counted entry is ignored; a count below 0 would make every later peak too low.
  if (RunStatistics* stats = Instance(); stats && stats->enemiesAlive > 0) --stats->enemiesAlive;
}

void RunStatistics::ReportCard(const engine::SceneObject& card) {
  RunStatistics* stats = Instance();
  if (!stats) return;
  std::string name = CardName(card);
  // The name is copied into the pick before the next line moves it away, so these two lines cannot
  // change places.
  stats->gathered.cardsPicked.push_back({stats->LevelOfDrawWith(name), name});
  stats->gathered.cards.push_back(std::move(name));
}

void RunStatistics::ReportCardsOffered(std::span<engine::SceneObject* const> cards) {
  RunStatistics* stats = Instance();
  if (!stats || cards.empty()) return;
  CardOffer offer;
  // The level is provisional: the crystal may not have risen yet. The flag set below lets the next
  // ReportLevel correct it.
  if (const 炮塔槽* base = 炮塔槽::Instance()) offer.level = base->level;
  for (const engine::SceneObject* card : cards) offer.cards.push_back(CardName(*card));
  stats->gathered.cardsOffered.push_back(std::move(offer));
  stats->offerAwaitsLevel = true;
}

// The latest draw that held the card; the crystal's level when no draw did (a card picked
// outside a panel).
std::int32_t RunStatistics::LevelOfDrawWith(const std::string& card) const {
  // Searched from the newest draw back: a card dealt at levels 3 and 5 and picked now counts as
  // level 5.
  const auto& offers = gathered.cardsOffered;
  for (auto offer = offers.rbegin(); offer != offers.rend(); ++offer)
    if (std::find(offer->cards.begin(), offer->cards.end(), card) != offer->cards.end()) return offer->level;
  const 炮塔槽* base = 炮塔槽::Instance();
  return base ? base->level : 0;
}

void RunStatistics::ReportEvolution(const std::string& recipe) {
  if (RunStatistics* stats = Instance()) stats->gathered.evolutions.push_back(recipe);
}

void RunStatistics::ReportCardChoice(std::string_view choice) {
  if (RunStatistics* stats = Instance()) ++stats->gathered.cardChoices[std::string(choice)];
}

void RunStatistics::ReportTurret(const 炮塔& turret) {
  if (RunStatistics* stats = Instance()) stats->AddTurret(turret);
}

void RunStatistics::AddTurret(const 炮塔& turret) {
  const engine::ObjectRef ref = turret.object().ref();
  // Turrets are matched by object, not by name, so two of one kind keep separate records. The
  // stored index points into gathered.turrets, which must therefore only grow at its end: removing
  // or sorting entries would send level-ups to the wrong turret.
  for (auto& [known, index] : turretRecords)
    if (known == ref) {
      // Keeps the highest level: reports of 1, 3 and 2 leave 3.
      if (turret.level > gathered.turrets[index].level) gathered.turrets[index].level = turret.level;
      return;
    }
  turretRecords.emplace_back(ref, gathered.turrets.size());
  const std::string kind = KindOf(turret.object());
  gathered.turrets.push_back({kind, turret.level, DisplayName::Of(turret.object(), kind)});
}

void RunStatistics::ReportLevel(std::int32_t level) {
  RunStatistics* stats = Instance();
  if (!stats) return;
  stats->gathered.levelSeconds.push_back(炮塔槽::SurvivalSeconds());
  // The panel deals as the level-up opens it, one level short of the level it reaches.
  auto& offers = stats->gathered.cardsOffered;
  // A draw dealt at level 4 becomes a level 5 draw when level 5 is reported. The level must match
  // exactly, and the flag is cleared either way, so an older draw is not raised by a later
  // level-up.
  if (stats->offerAwaitsLevel && !offers.empty() && offers.back().level == level - 1) offers.back().level = level;
  stats->offerAwaitsLevel = false;
}

void RunStatistics::ReportElite() {
  if (RunStatistics* stats = Instance()) ++stats->gathered.elites;
}

void RunStatistics::ReportEliteKilled() {
  if (RunStatistics* stats = Instance()) ++stats->gathered.elitesKilled;
}

// A chest's draw is not a level-up's: no level-up report may take it for its own.
void RunStatistics::ReportChestOpened(std::int32_t cards) {
  if (RunStatistics* stats = Instance()) {
    // The size is stored as text, "3" for three cards, because JSON object keys are strings.
    ++stats->gathered.chestsByCards[std::to_string(cards)];
    stats->offerAwaitsLevel = false;
  }
}

void RunStatistics::ReportEvent(const std::string& name) {
  if (RunStatistics* stats = Instance()) ++stats->gathered.events[name];
}

void RunStatistics::ReportGaveUp() {
  if (RunStatistics* stats = Instance()) stats->gaveUp = true;
}

void RunStatistics::ReportRunEnded(bool won) {
  if (RunStatistics* stats = Instance(); stats && !stats->recorded) stats->RecordRun(won);
}

void RunStatistics::RecordRun(bool won) {
  // Set before anything else, so a further report of the end finds the run recorded and does
  // nothing.
  recorded = true;
  // Winning outranks the give-up flag: a run that is won after it was set still counts as "boss
  // defeated".
  const char* cause = won ? "boss defeated" : (gaveUp ? "gave up" : "crystal destroyed");
  // The ending must be in place before Figures copies the gathered data; set later, it would be
  // missing from the frozen figures and from what the daily run receives.
  gathered.ending = cause;
  const RunFigures figures = Figures();
  atEnd = figures;
  // Comes before the exits below, so the daily run is told of replays and practice runs too, and
  // has to tell them apart itself if it must.
  DailyRun::ReportRunEnded(figures, engine());
  // A watched replay is not the player's run, nor is a practice arena's.
  if (const engine::SceneManager* scenes = engine::SceneManager::Of(engine()); scenes && scenes->replaying()) return;
  if (const 炮塔槽* base = 炮塔槽::Instance(); base && base->practice) return;
  const HeatLadder* ladder = HeatLadder::Instance();
  const bool endless = HeatLadder::Endless();
  if (endless) HeatRecords(engine().store()).OfferEndless(CharacterName(), figures.survivalSeconds);
  // The history is loaded again for each finished run, and Add then saves it with the new one.
  RunHistory history = RunHistory::Of(engine().store());
  history.Add({LocalDate::Today(), CharacterName(), figures.survivalSeconds, figures.crystalLevel, figures.score, cause,
               ladder ? ladder->heat() : 0, endless});
}

// The character is the root of the player's object, a copy of the character's template.
std::string RunStatistics::CharacterName() {
  const Player* player = Player::Instance();
  if (!player) return "";  // no character chosen
  const engine::SceneObject* root = &player->object();
  while (root->parent()) root = root->parent();
  return KindOf(*root);
}

}  // namespace game
