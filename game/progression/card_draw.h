#pragma once
// A level-up panel: on each activation it deals three different cards from its list of card
// templates, side by side, and slides them in one after another on real time (the game is
// paused while it is open). A pick closes it again. The build panel also receives the chosen
// character's own build cards the first time it opens; the skill panel loses each once-only card
// that is picked.

#include <cstdint>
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
  // The cards one draw deals: kCardsPerDraw, less (or more) as the Heat has it, at least one.
  static int DrawSize();
  // The reveal: first wait, the pause between cards (real seconds), the slide and fade time and
  // how far left of its place a card starts (world units).
  static constexpr float kRevealDelay = 0.1f;
  static constexpr float kSlideSeconds = 1.2f;
  static constexpr float kSlideFrom = 5;

  static constexpr engine::ScenePath<engine::AudioCue> kPickCue{"音乐/选择"};
  // Where the note of a picked card appears, and the card's labels it repeats.
  static constexpr engine::ScenePath<engine::SceneObject> kPickNoteHolder{"Canvas/升级提示"};
  static constexpr std::string_view kTitleChild = "Title";
  static constexpr std::string_view kTextChild = "Text";

  bool isBuild = false;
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

  // Deals up to three different templates (as many as the list holds).
  void InsCard();
  // The next draw (only) deals `count` cards instead of three, and each card is, with
  // `favourChance`, one of `favoured` that the list holds: a chest's draw.
  void DealNext(std::int32_t count, float favourChance);
  // The size of this draw's cards: 1, less for a chest's draw of more than three.
  float cardScale() const { return cardScale_; }
  // Cards a chest's draw prefers (an evolved card, say), while the list holds them; empty at first.
  std::vector<engine::TemplateRef> favoured;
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
  void Deal(std::int32_t index, float spacing);
  void ReceiveCharacterBuildCards();
  // A favoured card the list holds and this draw has not dealt yet, or -1.
  std::int32_t FavouredIndex(engine::Random& random) const;

  // The size a chest asked the next draw to deal; 0: an ordinary draw of DrawSize().
  std::int32_t nextCount_ = 0;
  float nextFavourChance_ = 0;
  // How many cards the current draw deals.
  std::int32_t dealing_ = kCardsPerDraw;
  float cardScale_ = 1;

  engine::Ref<engine::AudioCue> clickAud;
};

}  // namespace game
