#include "game/stats/stats_page.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/fill_image.h"
#include "game/core/fixed_text.h"
#include "game/progression/heat_ladder.h"
#include "game/stats/heat_records.h"
#include "game/ui/win_menu.h"

namespace game {

namespace {

void SetText(engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

std::string Whole(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

}  // namespace

void StatsPage::Describe(engine::FieldVisitor& v) {
  v.Field("summary", summary);
  v.Field("kills", kills);
  v.Field("cards", cards);
  v.Field("turrets", turrets);
  v.Field("bars", bars);
  v.Operation("Toggle", engine::ArgKind::None, [&](const engine::OperationArgument&) { Toggle(); });
}

void StatsPage::OnEnable() {
  if (const RunStatistics* stats = RunStatistics::Instance()) Fill(stats->Figures());
  if (summary && HeatLadder::Endless()) summary->text += EndlessText();
}

// An endless run's page names the character's longest endless run (this one, when it set it).
std::string StatsPage::EndlessText() const {
  const std::int32_t longest = HeatRecords(engine().store()).EndlessBest(RunStatistics::CharacterName());
  return "   Endless record " + WinMenu::MinutesAndSeconds(static_cast<float>(longest));
}

void StatsPage::Toggle() { object().SetActive(!object().activeSelf()); }

void StatsPage::Fill(const RunFigures& figures) {
  SetText(summary, SummaryText(figures));
  SetText(kills, KillsText(figures));
  SetText(cards, CardsText(figures));
  SetText(turrets, TurretsText(figures));
  FillBars(figures);
}

void StatsPage::FillBars(const RunFigures& figures) {
  if (!bars) return;  // a page of figures only
  const double most = *std::max_element(figures.damageBySource.begin(), figures.damageBySource.end());
  for (std::size_t i = 0; i < kDamageSourceCount; ++i) {
    engine::SceneObject* row = bars->FindChild(kDamageSourceNames[i]);
    if (!row) {
      engine::Log::Write("StatsPage on " + object().name() + ": no damage row named " + std::string(kDamageSourceNames[i]));
      continue;
    }
    const double amount = figures.damageBySource[i];
    if (engine::SceneObject* bar = row->FindChild(kBarName))
      if (auto* fill = bar->GetComponent<engine::FillImage>()) fill->SetFill(most > 0 ? static_cast<float>(amount / most) : 0);
    if (engine::SceneObject* value = row->FindChild(kValueName))
      if (auto* label = value->GetComponent<engine::TextLabel>()) label->text = Whole(amount);
  }
}

std::string StatsPage::SummaryText(const RunFigures& figures) {
  const int seconds = static_cast<int>(figures.survivalSeconds);
  const std::string clock = std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
  return clock + "   Level " + std::to_string(figures.crystalLevel) + "   Score " + std::to_string(figures.score) + "   Gold " +
         std::to_string(figures.gold) + "   Kills " + std::to_string(figures.Kills()) + "   Most at once " +
         std::to_string(figures.mostEnemiesAlive);
}

std::string StatsPage::KillsText(const RunFigures& figures) {
  if (figures.killsByKind.empty()) return "No kills";
  std::vector<std::pair<std::string, std::int32_t>> byCount(figures.killsByKind.begin(), figures.killsByKind.end());
  std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string text;
  for (const auto& [kind, count] : byCount) text += (text.empty() ? "" : "   ") + kind + " " + std::to_string(count);
  return text;
}

std::string StatsPage::CardsText(const RunFigures& figures) {
  if (figures.cards.empty()) return "No cards";
  std::string text;
  const std::size_t shown = std::min(figures.cards.size(), kCardsShown);
  for (std::size_t i = 0; i < shown; ++i) text += (text.empty() ? "" : ", ") + figures.cards[i];
  if (figures.cards.size() > shown) text += " and " + std::to_string(figures.cards.size() - shown) + " more";
  return text;
}

std::string StatsPage::TurretsText(const RunFigures& figures) {
  if (figures.turrets.empty()) return "No turrets";
  std::string text;
  for (const TurretRecord& turret : figures.turrets)
    text += (text.empty() ? "" : ", ") + turret.name + " Lv" + std::to_string(turret.level);
  return text;
}

}  // namespace game
