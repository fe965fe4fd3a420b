#pragma once
// How the bot picks one of the dealt cards. Each policy is a way a player likes to build:
// `first` takes the leftmost card, `random` any card (drawn from the bot's own seeded source,
// never the game's), `damage` the gun's damage output, `turrets` turrets first, `elements` the
// element chances and combinations. The preferences are the weights in card_policy.cpp. Like a
// player who spreads a build, the valuing policies want a card less each time they took it.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "autoplay/card_offer.h"
#include "engine/core/random.h"

namespace autoplay {

enum class CardPolicy { First, Random, Damage, Turrets, Elements };

class CardChooser {
 public:
  static constexpr std::string_view kPolicyNames[] = {"first", "random", "damage", "turrets", "elements"};
  static constexpr CardPolicy kDefaultPolicy = CardPolicy::Damage;

  static std::optional<CardPolicy> PolicyNamed(std::string_view name);
  static std::string_view NameOf(CardPolicy policy);
  // "first, random, damage, turrets, elements", for messages.
  static const std::string& NameList();

  CardChooser(CardPolicy policy, std::uint64_t seed);

  CardPolicy policy() const { return policy_; }

  // The index of the card to pick among `offers` (left to right); 0 when there is only one.
  // Ties go to the leftmost card.
  int Choose(std::span<const CardOffer> offers);

  // How much the policy wants the card (higher is better); `first` and `random` value every
  // card alike.
  float Value(const CardOffer& offer) const;

  // Each earlier pick of a card leaves this share of its worth.
  static constexpr float kRepeatShare = 0.7f;
  // The card with this title was picked (once per draw, whatever the retries).
  void NotePick(const std::string& title);

 private:
  // Value with the repeats counted.
  float Wanted(const CardOffer& offer) const;

  CardPolicy policy_;
  engine::Random random_;
  std::map<std::string, int, std::less<>> picked_;
};

}  // namespace autoplay
