#pragma once
// The run's ways to steer the level-up draw, on a row of buttons shown under an open card panel:
// reroll (three new cards), banish (the card never comes again this run), skip (no card, a
// share of the level's experience instead) and lock (the card comes first in that panel's next
// draw). Each has its charges for the run. The keys and pad buttons act on the focused card; a
// tap on Banish or Lock arms it, and the next card tapped is banished or locked, not picked.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/text_label.h"

namespace game {

class 炮塔选择;

class CardChoices : public engine::Behaviour {
  ENGINE_COMPONENT(CardChoices)
 public:
  enum class Choice : std::int32_t { Reroll, Banish, Skip, Lock, Count };
  static constexpr std::size_t kChoiceCount = static_cast<std::size_t>(Choice::Count);
  static constexpr std::string_view kChoiceNames[] = {"reroll", "banish", "skip", "lock"};
  static constexpr std::string_view kArmedNames[] = {"reroll", "banish", "skip", "lock", "none"};
  // Each button's child showing its charges left.
  static constexpr std::string_view kChargesChild = "Charges";

  static CardChoices* Instance();

  // Charges left this run.
  std::int32_t rerolls = 2;
  std::int32_t banishes = 1;
  std::int32_t skips = 1;
  std::int32_t locks = 1;
  // A skip gives this share of the experience the level took.
  float skipShare = 0.25f;
  // The panels the row serves (the level-up panels, a chest's).
  std::vector<engine::ObjectRef> panels;
  // The row's buttons, in the order of Choice; each shows its charges on its child "Charges".
  std::vector<engine::ObjectRef> buttons;
  // A button without charges left fades to this alpha.
  float spentAlpha = 0.35f;
  // The line above the row: what an armed tap will do, or what was locked.
  engine::Ref<engine::TextLabel> hint;
  std::string armedBanishText;
  std::string armedLockText;
  std::string lockedText;
  // The choice a tap on a card carries out (Banish or Lock), or Count when none is armed.
  Choice armed = Choice::Count;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  std::int32_t ChargesOf(Choice choice) const;
  // The open panel with cards on it, or null.
  炮塔选择* OpenPanel() const;

  void Reroll();
  void Skip();
  void BanishAt(int position);
  void LockAt(int position);
  // The buttons' taps: Banish and Lock arm (or disarm) the next tap on a card.
  void Arm(Choice choice);

  // A card tapped while a choice is armed takes that choice instead of being picked.
  static bool TakeTap(const engine::SceneObject& card);

 private:
  std::int32_t& Charges(Choice choice);
  bool Spend(Choice choice);
  int FocusedCard(const 炮塔选择& panel) const;
  void FollowKeys(炮塔选择& panel);
  void ShowRow(bool shown);
  void RefreshButtons();
  void Say(const std::string& text);

  bool rowShown = true;
};

}  // namespace game
