#pragma once
// A level-up panel: on each activation it deals three different cards from its list of card
// templates, side by side, and slides them in one after another on real time (the game is
// paused while it is open). A pick closes it again. The build panel also receives the chosen
// character's own build cards the first time it opens; the skill panel loses each once-only card
// that is picked.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio_cue.h"
#include "engine/engine.h"
#include "engine/scene/scene_path.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 炮塔选择 : public engine::Behaviour {
  ENGINE_COMPONENT(炮塔选择)
 public:
  static constexpr int kCardsPerDraw = 3;
  // The most cards one draw may deal (a chest's big pick).
  static constexpr int kMostCardsPerDraw = 5;
  // The reveal: first wait, the pause between cards (real seconds), the slide and fade time and
  // how far left of its place a card starts (world units).
  static constexpr float kRevealDelay = 0.1f;
  static constexpr float kSlideSeconds = 1.2f;
  static constexpr float kSlideFrom = 5;
  // The row of cards takes at most this share of the view's width; closed up on a narrow view,
  // the cards stand this many card widths apart.
  static constexpr float kRowShareOfView = 0.96f;
  static constexpr float kClosedUpGap = 1.04f;

  static constexpr engine::ScenePath<engine::AudioCue> kPickCue{"音乐/选择"};
  // Where the note of a picked card appears, and the card's labels it repeats.
  static constexpr engine::ScenePath<engine::SceneObject> kPickNoteHolder{"Canvas/升级提示"};
  static constexpr std::string_view kTitleChild = "Title";
  static constexpr std::string_view kTextChild = "Text";

  bool isBuild = false;
  // How many different cards a draw deals; the cards stand o apart, centred on the panel.
  std::int32_t drawSize = kCardsPerDraw;
  std::vector<engine::TemplateRef> buildList;
  // Indices into buildList dealt in the current draw, in the order dealt.
  std::vector<std::int32_t> numList;
  // Played as each card starts sliding in (optional).
  engine::Ref<engine::AudioCue> dealAud;
  // A banner repeating the picked card's title and text, so the player sees what the pick did
  // once the panel is gone (optional).
  engine::TemplateRef pickToast;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  // Closes a panel that found nothing to deal.
  void Update() override;

  // Deals up to DrawSize() different templates (as many as the list holds), or what a chest
  // asked for with DealNext.
  void InsCard();
  // The cards an ordinary draw deals: drawSize, less (or more) as the Heat has it, at least one.
  int DrawSize() const;
  // The next draw (only) deals `count` cards instead, and each card is, with `favourChance`, one
  // of `favoured` that the list holds: a chest's draw.
  void DealNext(std::int32_t count, float favourChance);
  // The size of this draw's cards: 1, less for a draw of more than three.
  float cardScale() const { return cardScale_; }
  // Cards a chest's draw prefers (an evolved card, say), while the list holds them; empty at first.
  std::vector<engine::TemplateRef> favoured;
  // Deals again at once: the cards at `keep` (positions left to right) come back first, the rest
  // are drawn afresh. A reroll keeps none; a banish keeps the other cards.
  void Redeal(std::span<const int> keep);
  // The template the card at `position` was dealt from, or nothing.
  engine::TemplateRef DealtTemplate(int position) const;
  // Takes every entry equal to `card` out of the list, and keeps it out for the rest of the run.
  void Banish(const engine::TemplateRef& card);
  bool Banished(const engine::TemplateRef& card) const;
  // Adds `card` to the list unless it was banished or is already there (an evolution).
  void Admit(const engine::TemplateRef& card);
  // The next draw of this panel deals `card` first, if the list still holds it.
  void KeepForNextDraw(const engine::TemplateRef& card) { lockedCard = card; }
  const engine::TemplateRef& lockedForNextDraw() const { return lockedCard; }
  engine::Sequence Change();
  // Closes the panel after a pick: the cards go, the pick sounds, the game resumes.
  void TimePlay();
  // Closes the panel without a pick: the cards go and the game resumes (the end of the run).
  void Close();
  // Shows pickToast with the labels of the picked `card`.
  void ShowPick(const engine::SceneObject& card);
  // Removes the first entry equal to the template at `listNum`.
  void DeletOnce(std::int32_t listNum);

  // The cards on the panel now (children not already being destroyed), left to right.
  std::vector<engine::SceneObject*> Cards() const;
  // The same into `out`, which keeps its storage: no allocation once it has held a draw.
  void CollectCards(std::vector<engine::SceneObject*>& out) const;

 private:
  int DistinctTemplates() const;
  bool AlreadyDealt(std::int32_t index) const;
  // Deals the listed indices first, then different templates at random up to this draw's size.
  void DealWith(std::span<const std::int32_t> first);
  void Deal(std::int32_t index, float spacing);
  float ViewHalfWidth(float halfHeight) const;
  void ReceiveCharacterBuildCards();
  // A favoured card the list holds and this draw has not dealt yet, or -1.
  std::int32_t FavouredIndex(engine::Random& random) const;

  // The size a chest asked the next draw to deal; 0: an ordinary draw of DrawSize().
  std::int32_t nextCount_ = 0;
  float nextFavourChance_ = 0;
  // How many cards the current draw deals, and its chance of a favoured card (a reroll keeps both).
  std::int32_t dealing_ = kCardsPerDraw;
  float favourChance_ = 0;
  float cardScale_ = 1;

  engine::Ref<engine::AudioCue> clickAud;
  // Cards banished this run; kept out of the list whatever adds to it later.
  std::vector<engine::TemplateRef> banished;
  engine::TemplateRef lockedCard;
};

}  // namespace game
