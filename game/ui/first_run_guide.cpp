/*
 * Shows each hint at most once, when its moment in the run comes, and records it as a bit in a
 * setting. Update collects the moments that have come in waiting_ and, while no hint is up, passes
 * one to Show, which marks it seen, sets the label and starts ShowFor. That sequence fades the
 * panel in and out and then lowers showing_, which lets the next hint go. The cards' hint bypasses
 * this queue.
 */
#include "game/ui/first_run_guide.h"

#include "engine/core/log.h"
#include "engine/scene/path_lookup.h"
#include "game/player/gun.h"
#include "game/progression/crystal_base.h"
#include "game/settings/game_settings.h"

namespace game {
namespace {

// A moment with enum value 2 gives 1 << 2 = 4. The bits are kept in the settings, so reordering
// the enum would change what a stored value means.
int BitOf(FirstRunGuide::Moment moment) { return 1 << static_cast<int>(moment); }

}  // namespace

void FirstRunGuide::Describe(engine::FieldVisitor& v) {
  static constexpr engine::NumberRange kSeconds{0.05, 60};
  v.Field("label", label);
  v.Field("crystalText", crystalText);
  v.Field("crystalTouchText", crystalTouchText);
  v.Field("cardsText", cardsText);
  v.Field("turretText", turretText);
  v.Field("reloadText", reloadText);
  v.Field("reloadTouchText", reloadTouchText);
  v.Field("bossText", bossText);
  v.Field("crystalDelaySeconds", crystalDelaySeconds, kSeconds);
  v.Field("showSeconds", showSeconds, kSeconds);
  v.Field("fadeSeconds", fadeSeconds, kSeconds);
  v.NeedsComponent<engine::PanelAlpha>();
  v.LooksUp(kCrystalBase);
}

void FirstRunGuide::Start() {
  if (auto* panel = object().GetComponent<engine::PanelAlpha>()) panel->alpha = 0;
}

// A raised showing_ would block the queue after the object is enabled again. Moments that were
// only waiting are not marked seen, so they can still come later.
void FirstRunGuide::OnDisable() {
  showing_ = false;
  waiting_ = {};
  if (auto* panel = object().GetComponent<engine::PanelAlpha>()) panel->alpha = 0;
}

bool FirstRunGuide::Seen(Moment moment) const { return (settings().Get(settings::kGuideSeen) & BitOf(moment)) != 0; }

bool FirstRunGuide::HasCome(Moment moment, const 炮塔槽& base) const {
  switch (moment) {
    case Moment::Crystal:
      return 炮塔槽::SurvivalSeconds() >= crystalDelaySeconds;
    case Moment::Cards:
      return base.cardSelect && base.cardSelect->activeInHierarchy();
    case Moment::Turret:
      return base.buildNum > 0;
    case Moment::Reload: {
      const Gun* gun = engine::Instance<Gun>();
      // The gun is switched off during the character selection, so an empty magazine counts only
      // once it is enabled.
      return gun && gun->enabled() && gun->bulletNum == 0;
    }
    case Moment::Boss:
      return base.boss && base.boss->activeInHierarchy();
  }
  return false;
}

// A touch screen falls back to the ordinary text when no touch text is set.
const std::string& FirstRunGuide::ForTheScreen(const std::string& text, const std::string& touchText) const {
  return engine().touchControls() && !touchText.empty() ? touchText : text;
}

const std::string& FirstRunGuide::TextOf(Moment moment) const {
  switch (moment) {
    case Moment::Crystal: return ForTheScreen(crystalText, crystalTouchText);
    case Moment::Cards: return cardsText;
    case Moment::Turret: return turretText;
    case Moment::Reload: return ForTheScreen(reloadText, reloadTouchText);
    case Moment::Boss: return bossText;
  }
  return crystalText;
}

void FirstRunGuide::Update() {
  if (!settings().On(settings::kGuide)) return;
  const 炮塔槽* base = engine::FindAtPath(kCrystalBase, *this);
  if (!base || base->practice || base->isOver || base->won) return;
  // The cards' hint is of use only while they are dealt: it shows at once, cutting short the
  // hint that is up.
  if (!Seen(Moment::Cards) && HasCome(Moment::Cards, *base)) {
    // Without this the earlier hint's ShowFor would go on to fade the panel out and lower showing_
    // in the middle of the cards' hint.
    StopAllSequences();
    Show(Moment::Cards);
    return;
  }
  // Conditions are remembered, not just tested: the gun may be loaded again by the time the reload
  // hint gets its turn.
  for (int i = 0; i < kMomentCount; ++i) {
    const auto moment = static_cast<Moment>(i);
    if (moment != Moment::Cards && !waiting_[static_cast<std::size_t>(i)] && !Seen(moment) && HasCome(moment, *base))
      waiting_[static_cast<std::size_t>(i)] = true;
  }
  if (showing_) return;
  // The lowest enum value goes first, one hint at a time; the others stay waiting.
  for (int i = 0; i < kMomentCount; ++i)
    if (waiting_[static_cast<std::size_t>(i)]) {
      waiting_[static_cast<std::size_t>(i)] = false;
      Show(static_cast<Moment>(i));
      return;
    }
}

void FirstRunGuide::Show(Moment moment) {
  // Seen the moment it shows: a run that ends now does not bring it back.
  settings().Set(settings::kGuideSeen, settings().Get(settings::kGuideSeen) | BitOf(moment));
  const std::string& text = TextOf(moment);
  engine::TextLabel* shown = label.get();
  // The bit is already set, so a hint with no text is passed over for good.
  if (text.empty()) return;
  if (!shown) {
    if (object().world().FirstReport("FirstRunGuide|label|" + object().path()))
      engine::Log::Write("FirstRunGuide on " + object().path() + ": no label is set; its hints are not shown");
    return;
  }
  shown->text = text;
  showing_ = true;
  StartSequence(ShowFor());
}

engine::Sequence FirstRunGuide::ShowFor() {
  engine::TweenSystem& tweens = engine().tweens();
  auto* panel = object().GetComponent<engine::PanelAlpha>();
  if (panel) tweens.Fade(*panel, 1, fadeSeconds).Unscaled();
  co_await engine::WaitRealSeconds(showSeconds);
  if (panel) tweens.Fade(*panel, 0, fadeSeconds).Unscaled();
  co_await engine::WaitRealSeconds(fadeSeconds);
  showing_ = false;
}

}  // namespace game
