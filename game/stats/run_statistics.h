#pragma once
// The statistics of a run, gathered as it happens: the behaviours report each kill, hit, card,
// turret level and crystal level here with one call, and the figures are read at the end by the
// game-over page, the win menu, the run history and the dump's "stats" section. The observer is
// a behaviour on a scene object of the game scene; without one in the scene every report is a
// no-op, so a scene that needs no statistics (the sandbox, a test fixture) pays nothing.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/data/json_document.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/singleton.h"
#include "game/stats/damage_source.h"
#include "game/stats/field_census.h"

namespace game {

class 炮塔;

// A turret of the run and the highest level it reached (its last level, for a temporary build).
struct TurretRecord {
  std::string name;
  std::int32_t level = 0;
  // What the player reads for it (its DisplayName); not kept in the history or the dump.
  std::string title;
};

// The cards of one draw, and the crystal level that the level-up dealing them reached.
struct CardOffer {
  std::int32_t level = 0;
  std::vector<std::string> cards;
};

// A card picked, with the level of the draw it came from.
struct CardPick {
  std::int32_t level = 0;
  std::string card;
};

// Everything the statistics say about a run at one moment.
struct RunFigures {
  float survivalSeconds = 0;
  std::int32_t crystalLevel = 0;
  std::int32_t score = 0;
  // The gold the run pays: its score and the gold gained on it.
  std::int32_t pay = 0;
  // The Forge ranks the run plays with, and what each tier of the whole Forge costs.
  std::int32_t forgeRanks = 0;
  std::vector<std::int32_t> forgeTierCosts;
  std::int32_t gold = 0;
  std::map<std::string, std::int32_t> killsByKind;
  // The display name of each kind killed, for the page; not kept in the history or the dump.
  std::map<std::string, std::string> kindTitles;
  std::array<double, kDamageSourceCount> damageBySource{};
  std::vector<std::string> cards;
  std::vector<TurretRecord> turrets;
  std::int32_t mostEnemiesAlive = 0;
  // The survival second at which each crystal level after the first was reached.
  std::vector<float> levelSeconds;
  // The field at each whole minute of survival the run saw.
  std::vector<FieldCensus> byMinute;
  std::vector<CardOffer> cardsOffered;
  std::vector<CardPick> cardsPicked;
  // Elites that came and those killed; chests opened by their size in cards; timed events by name.
  std::int32_t elites = 0;
  std::int32_t elitesKilled = 0;
  std::map<std::string, std::int32_t> chestsByCards;
  std::map<std::string, std::int32_t> events;
  // The evolutions completed, in order, and how often each way of steering the draw was used.
  std::vector<std::string> evolutions;
  std::map<std::string, std::int32_t> cardChoices;
  // How the run ended ("crystal destroyed", "gave up", "boss defeated"); empty while it goes on.
  std::string ending;

  std::int32_t Kills() const;
  double DamageDealt() const;
  engine::Json ToJson() const;
};

class RunStatistics : public engine::Behaviour {
  ENGINE_COMPONENT(RunStatistics)
 public:
  static constexpr std::string_view kDumpSection = "stats";

  static RunStatistics* Instance() { return engine::Instance<RunStatistics>(); }

  // The reports. Each finds the scene's observer and does nothing without one.
  static void ReportDamage(DamageSource source, float amount);
  static void ReportKill(const engine::SceneObject& enemy);
  static void ReportEnemyEntered();
  static void ReportEnemyLeft();
  static void ReportCard(const engine::SceneObject& card);
  // A panel dealt these cards.
  static void ReportCardsOffered(std::span<engine::SceneObject* const> cards);
  static void ReportTurret(const 炮塔& turret);
  // A recipe completed: its evolved card joins the draw.
  static void ReportEvolution(const std::string& recipe);
  // The draw was rerolled, a card banished or locked, a level skipped ("reroll", …).
  static void ReportCardChoice(std::string_view choice);
  static void ReportLevel(std::int32_t level);
  // An elite came onto the field; one was killed; a chest opened a pick of `cards`; a timed event
  // began.
  static void ReportElite();
  static void ReportEliteKilled();
  static void ReportChestOpened(std::int32_t cards);
  static void ReportEvent(const std::string& name);
  // The player gave the run up; the crystal's end that follows is recorded as such.
  static void ReportGaveUp();
  // The run is over: it goes into the run history once, however often the end is reported.
  static void ReportRunEnded(bool won);

  // The figures now: what was reported, with the crystal's level, score, gold and time; once the
  // run has ended, the figures of its end (the clock and the orbs still run behind the menus).
  RunFigures Figures() const;

  // A kind's name for the figures: the template's name, without the pool's copy suffix.
  static std::string KindOf(const engine::SceneObject& object);
  // The character of the run (its template's name); "" before one is chosen.
  static std::string CharacterName();

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  // Takes the field's census at each whole minute of survival.
  void Update() override;

 private:
  void AddTurret(const 炮塔& turret);
  void TakeCensus(std::int32_t minute);
  std::int32_t LevelOfDrawWith(const std::string& card) const;
  void RecordRun(bool won);

  bool gaveUp = false;
  bool recorded = false;
  std::optional<RunFigures> atEnd;

  RunFigures gathered;
  std::int32_t enemiesAlive = 0;
  // The minute of the next census; 0 until the first frame has seen the clock.
  std::int32_t nextCensusMinute = 0;
  // A draw made during a level-up comes before the level-up's report: that report gives it its
  // level.
  bool offerAwaitsLevel = false;
  // The turrets by handle, so a level-up finds its record.
  std::vector<std::pair<engine::ObjectRef, std::size_t>> turretRecords;
};

}  // namespace game
