#pragma once
// How the bot picks one of the dealt cards. Each policy is a way a player likes to build:
// `first` takes the leftmost card, `random` any card (drawn from the bot's own seeded source,
// never the game's), `damage` the gun's damage output, `turrets` turrets first, `elements` the
// element chances and combinations. The preferences are the weights in card_policy.cpp. Like a
// player who spreads a build, the valuing policies want a card less each time they took it; like
// a player who does not weigh every card, they take one on a whim in a share of the draws.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/card_offer.h"
#include "engine/core/random.h"

namespace autoplay {

enum class CardPolicy { First, Random, Damage, Turrets, Elements };

// What the bot does with a draw: pick a card, or steer the draw first.
struct CardDecision {
  enum class Act { Pick, Reroll, Banish, Skip, Lock };
  Act act = Act::Pick;
  // The card picked, banished or locked (left to right).
  int card = 0;
  bool operator==(const CardDecision&) const = default;
};

class CardChooser {
 public:
  static constexpr std::string_view kPolicyNames[] = {"first", "random", "damage", "turrets", "elements"};
  static constexpr CardPolicy kDefaultPolicy = CardPolicy::Damage;

  static std::optional<CardPolicy> PolicyNamed(std::string_view name);
  static std::string_view NameOf(CardPolicy policy);
  // "first, random, damage, turrets, elements", for messages.
  static const std::string& NameList();

  // `whimShare`: the share of draws in which a weighing policy takes any card of the draw, drawn
  // from its own seeded source, instead of the one it values most.
  CardChooser(CardPolicy policy, std::uint64_t seed, float whimShare = 0);

  CardPolicy policy() const { return policy_; }

  // The index of the card to pick among `offers` (left to right); 0 when there is only one.
  // Ties go to the leftmost card.
  int Choose(std::span<const CardOffer> offers);

  // How much the policy wants the card (higher is better); `first` and `random` value every
  // card alike.
  float Value(const CardOffer& offer) const;

  // The weighing policies steer the draw with the charges left, unless the draw is one taken on
  // a whim (rolled once per draw: the same cards keep their roll until a pick): an evolved card
  // is taken at once; a card worth little beside the best is banished; a draw whose best is worth less than
  // half the usual pick is rerolled, or skipped when no reroll is left; a runner-up nearly as good
  // as the best is locked for the next draw. `first` and `random` only pick.
  CardDecision Decide(std::span<const CardOffer> offers, const CardCharges& charges);
  // The bot picked a card worth `value`: the usual pick follows it.
  void NotePick(float value);
  // Each earlier pick of a card leaves this share of its worth.
  static constexpr float kRepeatShare = 0.7f;
  // The card with this title was picked (once per draw, whatever the retries).
  void NotePick(const std::string& title);

 private:
  bool Weighs() const;
  // The card this draw is taken on a whim, or -1.
  int Whim(std::span<const CardOffer> offers);
  // Value with the repeats counted.
  float Wanted(const CardOffer& offer) const;

  CardPolicy policy_;
  engine::Random random_;
  float whimShare_;
  // The draw the last whim was rolled for (its titles, left to right) and its card (-1: none).
  std::vector<std::string> whimDraw_;
  int whimCard_ = -1;
  // The values of the cards picked so far, summed, and how many.
  double pickedValue_ = 0;
  int picks_ = 0;
  std::map<std::string, int, std::less<>> picked_;
};

}  // namespace autoplay
