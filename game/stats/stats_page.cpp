/*
 * Shows a run's figures as a summary line, three lists and a set of damage bars. Enabling the page
 * takes one snapshot from RunStatistics, and Fill passes it to the functions that turn figures
 * into text, then writes the results into the labels. Those text functions touch no scene object;
 * the scene only decides how many cells a list has. Labels, lists or bars that are not set are
 * skipped, so a page may show just some of them.
 */
#include "game/stats/stats_page.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/fill_image.h"
#include "game/core/clock_text.h"
#include "game/core/fixed_text.h"
#include "game/progression/gold_purse.h"
#include "game/progression/heat_ladder.h"
#include "game/stats/heat_records.h"
#include "game/ui/win_menu.h"

namespace game {

namespace {

void SetText(engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

// Fills the labels among `list`'s children, in order.
void FillCells(const engine::ObjectRef& list, const std::vector<std::string>& entries, const std::string& none) {
  if (!list) return;
  std::vector<engine::TextLabel*> cells;
  // Only direct children with a text label count as cells. Their number limits what the list can
  // show, and each one is rewritten, so no text from an earlier fill remains.
  for (engine::SceneObject* child : list->children())
    if (auto* label = child->GetComponent<engine::TextLabel>()) cells.push_back(label);
  const std::vector<std::string> texts = StatsPage::CellTexts(entries, cells.size(), none);
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->text = texts[i];
}

// Rounds to the nearest whole number, halves away from zero: 12.5 reads "13".
std::string Whole(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

}  // namespace

void StatsPage::Describe(engine::FieldVisitor& v) {
  v.Field("summary", summary);
  v.Field("kills", kills);
  v.Field("cards", cards);
  v.Field("turrets", turrets);
  v.NeedsReferencedChild<engine::TextLabel>("kills", kills, 0, "the kills list's cells");
  v.NeedsReferencedChild<engine::TextLabel>("cards", cards, 0, "the cards list's cells");
  v.NeedsReferencedChild<engine::TextLabel>("turrets", turrets, 0, "the turrets list's cells");
  v.Field("bars", bars);
  v.Operation("Toggle", engine::ArgKind::None, [&](const engine::OperationArgument&) { Toggle(); });
}

void StatsPage::OnEnable() {
  // Filling comes first because it replaces the summary's text; an endless record appended earlier
  // would be lost.
  if (const RunStatistics* stats = RunStatistics::Instance()) Fill(stats->Figures());
  if (summary && HeatLadder::Endless()) summary->text += EndlessText();
}

// An endless run's page names the character's longest endless run (this one, when it set it).
std::string StatsPage::EndlessText() const {
  // Reads the stored record, which takes in the current run only once RecordRun has offered its
  // time.
  const std::int32_t longest = HeatRecords(engine().store()).EndlessBest(RunStatistics::CharacterName());
  return "   Endless record " + WinMenu::MinutesAndSeconds(static_cast<float>(longest));
}

void StatsPage::Toggle() { object().SetActive(!object().activeSelf()); }

void StatsPage::Fill(const RunFigures& figures) {
  SetText(summary, SummaryText(figures));
  FillCells(kills, KillEntries(figures), "No kills");
  FillCells(cards, CardEntries(figures), "No cards");
  FillCells(turrets, TurretEntries(figures), "No turrets");
  FillBars(figures);
}

void StatsPage::FillBars(const RunFigures& figures) {
  if (!bars) return;  // a page of figures only
  // Bars are scaled to the strongest source, not to the total: damage of 200 and 50 fills them to
  // 1 and 0.25.
  const double most = *std::max_element(figures.damageBySource.begin(), figures.damageBySource.end());
  for (std::size_t i = 0; i < kDamageSourceCount; ++i) {
    engine::SceneObject* row = bars->FindChild(kDamageSourceNames[i]);
    // Rows are found by the source's name, so their order in the scene is free; a missing one is
    // logged and the others are still filled.
    if (!row) {
      engine::Log::Write("StatsPage on " + object().name() + ": no damage row named " + std::string(kDamageSourceNames[i]));
      continue;
    }
    const double amount = figures.damageBySource[i];
    // With no damage at all the greatest is 0, and the test keeps 0 / 0 out of the fill.
    if (engine::SceneObject* bar = row->FindChild(kBarName))
      if (auto* fill = bar->GetComponent<engine::FillImage>()) fill->SetFill(most > 0 ? static_cast<float>(amount / most) : 0);
    if (engine::SceneObject* value = row->FindChild(kValueName))
      if (auto* label = value->GetComponent<engine::TextLabel>()) label->text = Whole(amount);
  }
}

std::string StatsPage::SummaryText(const RunFigures& figures) {
  return ClockText(figures.survivalSeconds) + "   Level " + std::to_string(figures.crystalLevel) + "   Gold earned " + GoldPurse::Text(figures.pay) + "   Balance " +
         GoldPurse::Text(figures.gold) + "   Kills " + std::to_string(figures.Kills()) + "   Most at once " +
         std::to_string(figures.mostEnemiesAlive);
}

std::vector<std::string> StatsPage::KillEntries(const RunFigures& figures) {
  std::vector<std::pair<std::string, std::int32_t>> byCount(figures.killsByKind.begin(), figures.killsByKind.end());
  // The map hands over the kinds in name order, and the stable sort keeps that order among equal
  // counts: bat 3, slime 7, wolf 3 becomes slime, bat, wolf.
  std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> entries;
  for (const auto& [kind, count] : byCount) {
    // A kind without a recorded title is shown under its own name.
    const auto title = figures.kindTitles.find(kind);
    entries.push_back((title != figures.kindTitles.end() ? title->second : kind) + " " + std::to_string(count));
  }
  return entries;
}

std::vector<std::string> StatsPage::CardEntries(const RunFigures& figures) { return figures.cards; }

std::vector<std::string> StatsPage::TurretEntries(const RunFigures& figures) {
  std::vector<std::string> entries;
  for (const TurretRecord& turret : figures.turrets)
    entries.push_back((turret.title.empty() ? turret.name : turret.title) + " Lv " + std::to_string(turret.level));
  return entries;
}

std::vector<std::string> StatsPage::CellTexts(const std::vector<std::string>& entries, std::size_t cells, const std::string& none) {
  // The result has exactly one text per cell, which FillCells relies on when it indexes; cells
  // left over stay empty.
  std::vector<std::string> texts(cells);
  if (cells == 0) return texts;
  if (entries.empty()) {
    texts[0] = none;
    return texts;
  }
  // When the entries do not fit, the last cell gives way to a count: 6 entries in 4 cells show 3
  // and "and 3 more". Exactly 4 entries fill all 4 cells, and a single cell facing 2 entries reads
  // "and 2 more".
  const bool cut = entries.size() > cells;
  const std::size_t shown = cut ? cells - 1 : entries.size();
  for (std::size_t i = 0; i < shown; ++i) texts[i] = entries[i];
  if (cut) texts[cells - 1] = "and " + std::to_string(entries.size() - shown) + " more";
  return texts;
}

}  // namespace game
