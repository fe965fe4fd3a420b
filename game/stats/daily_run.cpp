/*
 * Builds the start of a daily run, recognises such a run later by its arguments, and offers its
 * result when it ends. StartFor sets the mode, date, seed and recording flag. CurrentDate reads
 * the mode and date back from the scene manager, and an empty answer makes Start and
 * ReportRunEnded do nothing.
 */
#include "game/stats/daily_run.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/data/scene_manager.h"
#include "engine/ui/button.h"
#include "game/player/player.h"
#include "game/stats/daily_best.h"
#include "game/stats/daily_seed.h"
#include "game/stats/run_statistics.h"
#include "game/ui/character_button.h"
#include "game/ui/character_select.h"

namespace game {

namespace {

// The character on display: the root of the player's object.
std::string DisplayedCharacter() {
  const Player* player = Player::Instance();
  if (!player) return "";  // no character chosen
  const engine::SceneObject* root = &player->object();
  while (root->parent()) root = root->parent();
  return RunStatistics::KindOf(*root);
}

// In hierarchy order.
template <typename T>
void CollectBelow(const engine::SceneObject& object, std::vector<T*>& found) {
  // An object is added before its children, so the front of the list is the first character in the
  // hierarchy.
  if (T* component = object.GetComponent<T>()) found.push_back(component);
  for (const engine::SceneObject* child : object.children()) CollectBelow(*child, found);
}

}  // namespace

engine::SceneStart DailyRun::StartFor(std::string gameScene, const std::string& date) {
  engine::SceneStart start = engine::SceneStart::Named(std::move(gameScene));
  start.arguments[std::string(kModeArgument)] = std::string(kDailyMode);
  start.arguments[std::string(kDateArgument)] = date;
  start.seed = DailySeed::For(date);
  start.record = true;
  return start;
}

std::string_view DailyRun::CurrentDate(engine::Engine& engine) {
  const engine::SceneManager* scenes = engine::SceneManager::Of(engine);
  if (!scenes || scenes->start().Argument(kModeArgument) != kDailyMode) return {};
  return scenes->start().Argument(kDateArgument);
}

void DailyRun::Describe(engine::FieldVisitor&) {}

void DailyRun::Start() {
  if (CurrentDate(engine()).empty()) return;
  选择人物* selection = 选择人物::Instance();
  if (!selection) {
    engine::Log::Write("DailyRun: the scene has no character selection to start the daily run from");
    return;
  }
  std::vector<职业按钮*> characters;
  CollectBelow(selection->object(), characters);
  // Skipped when the first character is already on display. It has to come before Ready, which
  // starts the run.
  if (!characters.empty() && characters.front()->CharacterKey() != DisplayedCharacter()) characters.front()->ChangePlayer();
  std::vector<engine::Button*> buttons;
  CollectBelow(selection->object(), buttons);
  for (engine::Button* button : buttons) button->SetEnabled(false);
  selection->Ready();
}

void DailyRun::ReportRunEnded(const RunFigures& figures, engine::Engine& engine) {
  const engine::SceneManager* scenes = engine::SceneManager::Of(engine);
  const std::string_view date = CurrentDate(engine);
  // A date that is not empty means CurrentDate found a scene manager, so `scenes` is not null past
  // the first test.
  if (date.empty() || scenes->replaying()) return;
  std::optional<engine::Json> recording = scenes->Recording();
  if (!recording) return;
  // This is the date the run was started with, not today's: a run begun before midnight and ended
  // after it counts for the day whose seed it used.
  DailyBest best = DailyBest::Of(engine.store(), std::string(date));
  best.Offer({std::string(date), figures.survivalSeconds, figures.score, figures.crystalLevel, std::move(*recording)});
}

}  // namespace game
