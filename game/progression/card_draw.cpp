/*
 * Deals upgrade cards onto a panel from a list of templates, reveals them and clears them away
 * again. Switching the panel on runs InsCard, which settles the size of the draw and any locked
 * card; DealWith then picks entries, Deal places each card, and Change slides them in. Redeal
 * sends an open panel through DealWith once more. numList records the buildList index of each card
 * in the order dealt, so a card's position among the live children is also its position in
 * numList. Close destroys the cards, restores the time scale and switches the panel off.
 */
#include "game/progression/card_draw.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/path_lookup.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/text_label.h"
#include "game/player/player.h"
#include "game/progression/card_evolutions.h"
#include "game/progression/card_focus.h"
#include "game/progression/character_build_cards.h"
#include "game/progression/heat_ladder.h"
#include "game/progression/skill_card.h"
#include "game/progression/upgrade_card.h"
#include "game/stats/run_statistics.h"
#include "game/turrets/level_up_banner.h"

namespace game {

void 炮塔选择::Describe(engine::FieldVisitor& v) {
  v.Field("isBuild", isBuild);
  v.Field("drawSize", drawSize, engine::NumberRange{1, kMostCardsPerDraw});
  v.Field("buildList", buildList, engine::Needs<UpgradeCard, engine::Button, engine::PanelAlpha>{});
  v.Field("numList", numList);
  v.Field("dealAud", dealAud);
  v.Field("pickToast", pickToast, engine::Needs<LevelUpBanner>{});
  v.Field("banished", banished);
  v.Field("lockedCard", lockedCard);
  v.LooksUp(kPickCue);
  v.LooksUp(kPickNoteHolder);
}

void 炮塔选择::OnEnable() {
  InsCard();
  StartSequence(Change());
}

void 炮塔选择::Start() {
  clickAud = engine::FindAtPath(kPickCue, *this);
  if (isBuild) ReceiveCharacterBuildCards();
  // The bans are applied last so that they also cover cards the character has just added to the
  // list.
  for (const engine::TemplateRef& card : banished) std::erase(buildList, card);
}

void 炮塔选择::Update() {
  const auto children = object().children();
  // Children awaiting destruction do not count, so the panel closes once its last live card is
  // gone.
  if (std::none_of(children.begin(), children.end(), [](const engine::SceneObject* c) { return !c->destroyPending(); })) Close();
}

std::vector<engine::SceneObject*> 炮塔选择::Cards() const {
  std::vector<engine::SceneObject*> cards;
  CollectCards(cards);
  return cards;
}

// Destroyed cards can still be among the children for a while. Redeal relies on this filter:
// otherwise the old cards would count towards the new draw and too few would be dealt.
void 炮塔选择::CollectCards(std::vector<engine::SceneObject*>& out) const {
  out.clear();
  for (engine::SceneObject* child : object().children())
    if (!child->destroyPending()) out.push_back(child);
}

// Counts an entry only where its template first appears, and skips empty ones: a list of A, A, B
// and an empty entry gives 2.
int 炮塔选择::DistinctTemplates() const {
  int distinct = 0;
  for (std::size_t i = 0; i < buildList.size(); ++i) {
    if (!buildList[i]) continue;
    auto first = std::find(buildList.begin(), buildList.end(), buildList[i]);
    if (static_cast<std::size_t>(first - buildList.begin()) == i) ++distinct;
  }
  return distinct;
}

// Templates are compared as well as indices, because the list may hold a template more than once.
// A second copy makes a card likelier to come up, but never puts it in one draw twice.
bool 炮塔选择::AlreadyDealt(std::int32_t index) const {
  return std::any_of(numList.begin(), numList.end(),
                     [&](std::int32_t dealt) { return dealt == index || buildList[dealt] == buildList[index]; });
}

// A list with fewer different templates than the draw deals as many as it has, so the draw
// always ends; a list with none deals nothing, and the panel closes on its next frame. A card
// locked in the last draw comes first.
void 炮塔选择::InsCard() {
  // A size and favour chance set by DealNext serve one draw: they are copied and then reset, so
  // the following draw is back to DrawSize. The copies stay in place for a Redeal of the same
  // draw.
  dealing_ = nextCount_ > 0 ? nextCount_ : DrawSize();
  favourChance_ = nextFavourChance_;
  nextCount_ = 0;
  nextFavourChance_ = 0;
  std::vector<std::int32_t> first;
  // The lock is used up here even if its template has left the list, in which case the place goes
  // to a random card.
  if (lockedCard) {
    const auto at = std::find(buildList.begin(), buildList.end(), lockedCard);
    if (at != buildList.end()) first.push_back(static_cast<std::int32_t>(at - buildList.begin()));
    lockedCard = {};
  }
  DealWith(first);
}

void 炮塔选择::DealWith(std::span<const std::int32_t> first) {
  // Must come before any AlreadyDealt call, which looks up the recorded indices in buildList.
  numList.clear();
  // Capped because each card needs a template of its own: a draw of 5 from 3 different templates
  // deals 3. Without the cap the loop below would never end.
  const int target = std::min(dealing_, DistinctTemplates());
  const engine::Camera* camera = engine::Camera::main(object().world());
  const float spacing = camera ? camera->orthographicSize : 0;
  for (const std::int32_t index : first) {
    if (static_cast<int>(Cards().size()) >= target || AlreadyDealt(index)) continue;
    numList.push_back(index);
    Deal(index, spacing);
  }
  engine::Random& random = engine().random();
  const int count = static_cast<int>(buildList.size());
  // Each pass picks one entry and tries again if it is empty or its template is already out. The
  // favour chance is rolled anew on every pass; when it misses, or no favoured card is left, any
  // entry may come.
  while (static_cast<int>(Cards().size()) < target) {
    const std::int32_t favouredIndex = favourChance_ > 0 && random.Value() < favourChance_ ? FavouredIndex(random) : -1;
    const std::int32_t index = favouredIndex >= 0 ? favouredIndex : random.Range(0, count);
    if (!buildList[index] || AlreadyDealt(index)) continue;
    numList.push_back(index);
    Deal(index, spacing);
  }
  // Reported once the draw is complete. A Redeal passes through here too, so its cards are
  // reported as a further offer.
  const std::vector<engine::SceneObject*> cards = Cards();
  RunStatistics::ReportCardsOffered(cards);
  CardEvolutions::ReportDealt(cards);
}

void 炮塔选择::Redeal(std::span<const int> keep) {
  // Positions are turned into templates first, because DealWith clears numList, the only record of
  // which entry each position came from.
  std::vector<engine::TemplateRef> kept;
  for (const int position : keep)
    if (engine::TemplateRef card = DealtTemplate(position)) kept.push_back(card);
  for (engine::SceneObject* card : object().children()) object().world().Destroy(*card);
  std::vector<std::int32_t> first;
  for (const engine::TemplateRef& card : kept) {
    const auto at = std::find(buildList.begin(), buildList.end(), card);
    if (at != buildList.end()) first.push_back(static_cast<std::int32_t>(at - buildList.begin()));
  }
  DealWith(first);
  // The reveal of the previous cards may still be running; left alone, it would animate the new
  // cards alongside the sequence started next.
  StopAllSequences();
  StartSequence(Change());
  if (auto* focus = object().GetComponent<CardFocus>()) focus->NewDraw();
}

// A position or index out of range gives an empty reference, which callers test instead of
// checking the range themselves.
engine::TemplateRef 炮塔选择::DealtTemplate(int position) const {
  if (position < 0 || position >= static_cast<int>(numList.size())) return {};
  const std::int32_t index = numList[static_cast<std::size_t>(position)];
  return index >= 0 && index < static_cast<std::int32_t>(buildList.size()) ? buildList[static_cast<std::size_t>(index)]
                                                                          : engine::TemplateRef{};
}

void 炮塔选择::Banish(const engine::TemplateRef& card) {
  if (!card || Banished(card)) return;
  banished.push_back(card);
  // Removes every copy of the template, not just the first.
  std::erase(buildList, card);
  if (lockedCard == card) lockedCard = {};
}

bool 炮塔选择::Banished(const engine::TemplateRef& card) const {
  return std::find(banished.begin(), banished.end(), card) != banished.end();
}

// New cards go at the end, so indices already held in numList keep their meaning.
void 炮塔选择::Admit(const engine::TemplateRef& card) {
  if (!card || Banished(card) || std::find(buildList.begin(), buildList.end(), card) != buildList.end()) return;
  buildList.push_back(card);
}

// With a drawSize of 3, a shift of -1 offers 2 cards and a shift of -5 still offers 1.
int 炮塔选择::DrawSize() const {
  return std::max(drawSize + HeatLadder::Shift(HeatEffect::CardsOffered), 1);
}

void 炮塔选择::DealNext(std::int32_t count, float favourChance) {
  // At least 1, because InsCard reads 0 as no request. The count replaces DrawSize altogether, so
  // the heat shift does not apply to it.
  nextCount_ = std::max<std::int32_t>(count, 1);
  nextFavourChance_ = favourChance;
}

// Picks among the favoured entries not yet dealt, or returns -1 when there are none, which sends
// DealWith back to the whole list.
std::int32_t 炮塔选择::FavouredIndex(engine::Random& random) const {
  std::vector<std::int32_t> held;
  for (std::size_t i = 0; i < buildList.size(); ++i)
    if (buildList[i] && std::find(favoured.begin(), favoured.end(), buildList[i]) != favoured.end() &&
        !AlreadyDealt(static_cast<std::int32_t>(i)))
      held.push_back(static_cast<std::int32_t>(i));
  if (held.empty()) return -1;
  return held[static_cast<std::size_t>(random.Range(0, static_cast<int>(held.size())))];
}

// Three cards stand a view's half height apart, the first one step left of the panel's centre;
// a draw of another size is centred, and a larger one closes up and shrinks its cards so that
// it fits the same width.
// On a view too narrow for the row (a phone held upright) the cards first close up to a small
// gap, then shrink, until the outer cards' edges are within the view.
void 炮塔选择::Deal(std::int32_t index, float spacing) {
  const bool ordinary = dealing_ == kCardsPerDraw;
  const float across = static_cast<float>(std::max(dealing_, kCardsPerDraw));
  // With three as the ordinary size, a draw of 5 gives 2 / 4 = 0.5: cards at half size and half
  // the step. Its columns run from -2 to 2, so the outer cards stand one full spacing from the
  // centre, just as in a draw of three.
  float shrink = static_cast<float>(kCardsPerDraw - 1) / std::max(across - 1, 1.0f);
  float step = spacing * shrink;
  const float first = ordinary ? 1 : (static_cast<float>(std::min(dealing_, DistinctTemplates())) - 1) / 2;
  // Worked out before the card is created, since the new card is a child of the panel and would
  // count itself.
  const float column = static_cast<float>(Cards().size()) - first;
  engine::SceneObject& card = object().world().Instantiate(*buildList[index], object().position(), 0, &object());
  const float room = ViewHalfWidth(spacing) * kRowShareOfView;
  // Off a canvas the room is 0 and the fitting is skipped. The corners are measured before the
  // card is scaled, hence the factor shrink on its half width.
  if (auto* rect = card.GetComponent<engine::RectSize>(); rect && room > 0) {
    engine::Vec2 min, max;
    rect->WorldCorners(min, max);
    const float halfCard = (max.x - min.x) / 2 * shrink;
    const float sides = (across - 1) / 2;
    // Say step 5, half card 2, room 6 and one step to each side: 5 + 2 is too wide, so the step
    // drops to 4, or to 4.4 if kClosedUpGap were 1.1.
    if (step * sides + halfCard > room) step = std::max(2 * halfCard * kClosedUpGap, (room - halfCard) / sides);
    // In that case 4.4 + 2 = 6.4 is still too wide, so step and card are both scaled by 6 / 6.4,
    // which brings the outer edge exactly to 6.
    if (const float wide = step * sides + halfCard; wide > room) {
      step *= room / wide;
      shrink *= room / wide;
    }
  }
  cardScale_ = std::min(shrink, 1.0f);
  card.SetPosition(object().position() + engine::Vec3{step * column, 0, 0});
  if (shrink < 1) card.SetLocalScale(card.localScale() * shrink);
  // The card keeps its index in buildList, the number DeletOnce takes to remove it from later
  // draws.
  if (auto* skill = card.GetComponent<cardSkill>(); skill && skill->isOnce) skill->listNum = index;
}

// Half the view's width in world units: the view's half height (`halfHeight`) by the shape of the
// canvas the panel lies on; 0 off a canvas.
float 炮塔选择::ViewHalfWidth(float halfHeight) const {
  // A canvas without a usable size is passed over and the climb goes on. For a half height of 5 on
  // a 1920 by 1080 canvas the result is about 8.9.
  for (const engine::SceneObject* at = object().parent(); at; at = at->parent())
    if (at->GetComponent<engine::Canvas>())
      if (const auto* rect = at->GetComponent<engine::RectSize>(); rect && rect->size.y > 0)
        return halfHeight * rect->size.x / rect->size.y;
  return 0;
}

engine::Sequence 炮塔选择::Change() {
  // Real-time waits and unscaled tweens keep the reveal moving while the game's time is slowed or
  // stopped.
  co_await engine::WaitRealSeconds(kRevealDelay);
  engine::TweenSystem& tweens = engine().tweens();
  for (int i = 0; i < std::max(dealing_, kCardsPerDraw); ++i) {
    // Fetched again on every pass, because cards may be destroyed during the wait and a pointer
    // kept across it could be stale.
    const std::vector<engine::SceneObject*> cards = Cards();
    if (i >= static_cast<int>(cards.size())) continue;
    engine::SceneObject& card = *cards[i];
    const float x = card.position().x;
    tweens.MoveX(card, x, kSlideSeconds).From(x - kSlideFrom).Unscaled();
    if (auto* alpha = card.GetComponent<engine::PanelAlpha>()) tweens.Fade(*alpha, 1, kSlideSeconds).Unscaled();
    if (dealAud) dealAud->Play();
    co_await engine::WaitRealSeconds(kRevealDelay);
  }
}

void 炮塔选择::TimePlay() {
  if (clickAud) clickAud->Play();
  Close();
}

namespace {

engine::TextLabel* LabelOf(const engine::SceneObject& object, std::string_view child) {
  const engine::SceneObject* found = object.FindChild(child);
  return found ? found->GetComponent<engine::TextLabel>() : nullptr;
}

// A card's lines on one line: a line that starts a new item (a capital or a sign) is set off with
// a dot, a line that goes on with the sentence just follows.
std::string OneLine(const std::string& text) {
  // For example, "+5 damage", "to all guns" and "Slower reload" on three lines become "+5 damage
  // to all guns  ·  Slower reload". Empty lines add no separator, and only the capitals A to Z
  // count.
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    if (!line.empty() && !part.empty()) {
      const char first = part.front();
      line += (first == '+' || first == '-' || (first >= 'A' && first <= 'Z')) ? "  ·  " : " ";
    }
    line += part;
    start = end + 1;
  }
  return line;
}

}  // namespace

void 炮塔选择::ShowPick(const engine::SceneObject& card) {
  engine::SceneObject* holder = engine::FindAtPath(kPickNoteHolder, *this);
  if (!pickToast || !holder) return;  // a panel that tells nothing of the pick
  engine::SceneObject& note = object().world().Instantiate(*pickToast, holder);
  for (std::string_view part : {kTitleChild, kTextChild}) {
    const engine::TextLabel* from = LabelOf(card, part);
    engine::TextLabel* to = LabelOf(note, part);
    // If either label is missing, the note keeps the text of its template for that part.
    if (!from || !to) continue;
    to->text = OneLine(from->text);
  }
  // The note's own behaviour runs the sequence, since switching the panel off in Close would stop
  // one started here.
  if (auto* show = note.GetComponent<LevelUpBanner>()) show->StartSequence(show->ScaleShow());
}

void 炮塔选择::Close() {
  for (engine::SceneObject* card : object().children()) object().world().Destroy(*card);
  engine().time().SetTimeScale(1);
  object().SetActive(false);
}

// Removes one entry only, the first that equals the card at listNum; further copies stay in the
// list.
void 炮塔选择::DeletOnce(std::int32_t listNum) {
  if (listNum < 0 || listNum >= static_cast<std::int32_t>(buildList.size())) return;
  const engine::TemplateRef card = buildList[listNum];
  buildList.erase(std::find(buildList.begin(), buildList.end(), card));
}

void 炮塔选择::ReceiveCharacterBuildCards() {
  const Player* player = Player::Instance();
  // Climbs from the player through its parents and stops at the first object that carries the
  // cards. Without a player the loop does not run and the list stays as it is.
  for (const engine::SceneObject* at = player ? &player->object() : nullptr; at; at = at->parent()) {
    if (auto* cards = at->GetComponent<道具增加>()) {
      cards->AddBuild(object());
      return;
    }
  }
}

}  // namespace game
