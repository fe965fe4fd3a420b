#include "game/stats/run_statistics.h"

#include "engine/data/dump_sections.h"
#include "engine/data/scene_manager.h"
#include "engine/ui/text_label.h"
#include "game/player/player.h"
#include "game/progression/crystal_base.h"
#include "game/stats/daily_run.h"
#include "game/stats/local_date.h"
#include "game/stats/run_history.h"
#include "game/turrets/turret.h"

namespace game {

namespace {
constexpr std::string_view kCopySuffix = "(Clone)";
// A card's title, as the player read it, names it in the figures.
constexpr std::string_view kCardTitle = "Title";

std::string CardName(const engine::SceneObject& card) {
  for (const engine::SceneObject* child : card.children())
    if (child->name() == kCardTitle)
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
  for (std::size_t i = 0; i < kDamageSourceCount; ++i) damage[std::string(kDamageSourceNames[i])] = damageBySource[i];
  engine::Json turretList = engine::Json::array();
  for (const TurretRecord& turret : turrets) turretList.push_back({{"name", turret.name}, {"level", turret.level}});
  return engine::Json{{"survivalSeconds", survivalSeconds},
                      {"crystalLevel", crystalLevel},
                      {"levelSeconds", levelSeconds},
                      {"score", score},
                      {"gold", gold},
                      {"kills", Kills()},
                      {"killsByKind", killsByKind},
                      {"damageDealt", DamageDealt()},
                      {"damageBySource", damage},
                      {"cards", cards},
                      {"turrets", turretList},
                      {"mostEnemiesAlive", mostEnemiesAlive}};
}

void RunStatistics::Describe(engine::FieldVisitor&) {}

void RunStatistics::OnEnable() {
  engine::DumpSections::Set(std::string(kDumpSection), [this] { return Figures().ToJson(); });
}

void RunStatistics::OnDisable() { engine::DumpSections::Remove(kDumpSection); }

RunFigures RunStatistics::Figures() const {
  if (atEnd) return *atEnd;
  RunFigures figures = gathered;
  figures.survivalSeconds = 炮塔槽::SurvivalSeconds();
  figures.score = 炮塔槽::RunScore();
  if (const 炮塔槽* base = 炮塔槽::Instance()) {
    figures.crystalLevel = base->level;
    figures.gold = base->Gold + figures.score;
  }
  return figures;
}

std::string RunStatistics::KindOf(const engine::SceneObject& object) {
  std::string name = object.name();
  if (name.ends_with(kCopySuffix)) name.resize(name.size() - kCopySuffix.size());
  return name;
}

void RunStatistics::ReportDamage(DamageSource source, float amount) {
  if (RunStatistics* stats = Instance()) stats->gathered.damageBySource[static_cast<std::size_t>(source)] += amount;
}

void RunStatistics::ReportKill(const engine::SceneObject& enemy) {
  if (RunStatistics* stats = Instance()) ++stats->gathered.killsByKind[KindOf(enemy)];
}

void RunStatistics::ReportEnemyEntered() {
  RunStatistics* stats = Instance();
  if (!stats) return;
  ++stats->enemiesAlive;
  if (stats->enemiesAlive > stats->gathered.mostEnemiesAlive) stats->gathered.mostEnemiesAlive = stats->enemiesAlive;
}

void RunStatistics::ReportEnemyLeft() {
  if (RunStatistics* stats = Instance(); stats && stats->enemiesAlive > 0) --stats->enemiesAlive;
}

void RunStatistics::ReportCard(const engine::SceneObject& card) {
  if (RunStatistics* stats = Instance()) stats->gathered.cards.push_back(CardName(card));
}

void RunStatistics::ReportTurret(const 炮塔& turret) {
  if (RunStatistics* stats = Instance()) stats->AddTurret(turret);
}

void RunStatistics::AddTurret(const 炮塔& turret) {
  const engine::ObjectRef ref = turret.object().ref();
  for (auto& [known, index] : turretRecords)
    if (known == ref) {
      if (turret.level > gathered.turrets[index].level) gathered.turrets[index].level = turret.level;
      return;
    }
  turretRecords.emplace_back(ref, gathered.turrets.size());
  gathered.turrets.push_back({KindOf(turret.object()), turret.level});
}

void RunStatistics::ReportLevel(std::int32_t) {
  if (RunStatistics* stats = Instance()) stats->gathered.levelSeconds.push_back(炮塔槽::SurvivalSeconds());
}

void RunStatistics::ReportGaveUp() {
  if (RunStatistics* stats = Instance()) stats->gaveUp = true;
}

void RunStatistics::ReportRunEnded(bool won) {
  if (RunStatistics* stats = Instance(); stats && !stats->recorded) stats->RecordRun(won);
}

void RunStatistics::RecordRun(bool won) {
  recorded = true;
  const RunFigures figures = Figures();
  atEnd = figures;
  DailyRun::ReportRunEnded(figures);
  // A watched replay is not the player's run.
  if (const engine::SceneManager* scenes = engine::SceneManager::Current(); scenes && scenes->replaying()) return;
  const char* cause = won ? "boss defeated" : (gaveUp ? "gave up" : "crystal destroyed");
  RunHistory history(engine::Engine::Current().store().Folder());
  history.Add({LocalDate::Today(), CharacterName(), figures.survivalSeconds, figures.crystalLevel, figures.score, cause});
}

// The character is the root of the player's object, a copy of the character's template.
std::string RunStatistics::CharacterName() {
  const Player* player = Player::Instance();
  if (!player) return "";
  const engine::SceneObject* root = &player->object();
  while (root->parent()) root = root->parent();
  return KindOf(*root);
}

}  // namespace game
