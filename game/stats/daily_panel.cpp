/*
 * Fills the daily panel's labels from today's stored best, and asks the scene manager for either a
 * new daily run or a playback. No attempt is cached between calls: OnEnable and Watch each load it
 * again through TodaysBest, which also asks for the date anew, so a panel left open past midnight
 * acts on the new day. The label and button references may be unset and are tested before use.
 */
#include "game/stats/daily_panel.h"

#include "engine/core/log.h"
#include "engine/data/scene_manager.h"
#include "engine/ui/button.h"
#include "game/stats/daily_run.h"
#include "game/stats/local_date.h"
#include "game/ui/scene_control.h"
#include "game/ui/win_menu.h"

namespace game {

namespace {
DailyBest TodaysBest(engine::KeyValueStore& store) { return DailyBest::Of(store, LocalDate::Today()); }
}  // namespace

void DailyPanel::Describe(engine::FieldVisitor& v) {
  v.Field("date", date);
  v.Field("best", best);
  v.Field("message", message);
  v.Field("watch", watch);
  v.Operation("Toggle", engine::ArgKind::None, [&](const engine::OperationArgument&) { Toggle(); });
  v.Operation("StartRun", engine::ArgKind::None, [&](const engine::OperationArgument&) { StartRun(); });
  v.Operation("Watch", engine::ArgKind::None, [&](const engine::OperationArgument&) { Watch(); });
}

void DailyPanel::OnEnable() {
  const DailyBest today = TodaysBest(engine().store());
  if (date) date->text = LocalDate::Today();
  if (best) best->text = BestText(today.best());
  // The button follows the same load as the text above, so the two agree when the panel appears.
  if (engine::Button* button = watch ? watch->GetComponent<engine::Button>() : nullptr) button->interactable = today.best().has_value();
  Say("");
}

void DailyPanel::Toggle() { object().SetActive(!object().activeSelf()); }

std::string DailyPanel::BestText(const std::optional<DailyAttempt>& attempt) {
  if (!attempt) return "No attempt yet today";
  return "Best today: " + WinMenu::MinutesAndSeconds(attempt->seconds) + "   Score " + std::to_string(attempt->score) +
         "   Level " + std::to_string(attempt->level);
}

void DailyPanel::StartRun() {
  engine::SceneManager* scenes = engine::SceneManager::Of(engine());
  // The catalog gives the scene by its place, and its name is what the start needs. Without a
  // manager or a scene, the request is logged and nothing is loaded.
  const engine::DataCatalog::Scene* game = scenes ? scenes->catalog().SceneAt(场景控制::kGameScene) : nullptr;
  if (!game) {
    engine::Log::Write("DailyPanel: there is no game scene to start the daily run in");
    return;
  }
  scenes->Load(DailyRun::StartFor(game->name, LocalDate::Today()));
}

void DailyPanel::Watch() {
  engine::SceneManager* scenes = engine::SceneManager::Of(engine());
  const DailyBest today = TodaysBest(engine().store());
  // The best can be gone since the button was enabled, for instance because the date changed, so
  // the label is brought up to date along with the message.
  if (!scenes || !today.best()) {
    Say("There is no best run of today to watch yet.");
    if (best) best->text = BestText(today.best());
    return;
  }
  // Refers into `today`, which has to stay alive until the request below is made.
  const engine::Json& recording = today.best()->recording;
  const std::string version = scenes->catalog().Version();
  if (!recording.contains("dataVersion") || recording["dataVersion"] != version) {
    Say(kOtherData);
    engine::Log::Write("DailyPanel: " + today.File().string() + " was recorded with other game data (this data is version " + version +
                       "); it is not played back");
    return;
  }
  scenes->RequestWatch({recording, std::string(kWatchTitle)});
}

void DailyPanel::Say(std::string_view text) {
  if (message) message->text = std::string(text);
}

}  // namespace game
