#include "autoplay/card_policy.h"

#include <cmath>
#include <string>
#include <utility>

namespace autoplay {
namespace {

// What one unit of each statistic is worth to a player who wants damage. Fractions (伤害 0.2 is
// +20 % damage, 射速 0.2 is 20 % faster fire, 射程 0.3 is 30 % more reach) weigh by what they add
// to the gun's damage; one more bullet per fan is worth about +35 % damage; the crystal's health
// keeps a little worth, the view and the walk less. A turret is worth about a card of +12 %
// damage: more makes a run of turrets whose single-bullet gun cannot stop a swarm, less leaves
// the slots empty (measured over 40 seeded runs of the Ranger).
struct DamageWeights {
  static constexpr float kDamage = 100;
  static constexpr float kFireRate = 100;
  static constexpr float kReloadSpeed = 45;
  static constexpr float kRange = 10;
  static constexpr float kBulletSize = 15;
  static constexpr float kSpread = -5;
  static constexpr float kMoveSpeed = 5;
  static constexpr float kView = 5;
  static constexpr float kShotsPerVolley = 30;
  static constexpr float kBulletsPerFan = 35;
  static constexpr float kClip = 3;
  static constexpr float kPierce = 15;
  static constexpr float kCrystalHealth = 1.5f;
  static constexpr float kBurnCap = 2;
  // Per percent point of an element's chance, and per unit of its damage.
  static constexpr float kElementChance = 0.8f;
  static constexpr float kElementDamage = 10;
  // A turret fights on its own, and grows.
  static constexpr float kTurret = 12;
  // The skills: an element combination, one more thunder strike, black holes a quarter wider are
  // each worth about a small stat card to a player who wants damage.
  static constexpr float kElementSkill = 12;
  static constexpr float kExtraThunder = 12;
  static constexpr float kExtraBlackScale = 48;
};

// The turret builder: any turret first, then damage.
constexpr float kTurretPreference = 300;

// The element player: chances and element damage weigh much more, combinations most.
constexpr float kElementChancePreference = 10;
constexpr float kElementDamagePreference = 120;
constexpr float kElementSkillPreference = 200;
constexpr float kExtraThunderPreference = 80;
constexpr float kExtraBlackScalePreference = 240;
constexpr float kBurnCapPreference = 20;
// What is left of the damage weights for the element player's ties.
constexpr float kElementPlayerDamageShare = 0.2f;

// Every weighing policy takes an evolved card before anything else.
constexpr float kEvolvedPreference = 1000;
// Steering the draw: a card worth less than this share of the best is banished; a draw whose
// best is worth less than this share of the usual pick is rerolled (or skipped), once the bot
// has made this many picks to know the usual; a runner-up worth this share of the best is kept.
constexpr float kBanishBelowShare = 0.15f;
constexpr float kRerollBelowShare = 0.5f;
constexpr int kPicksBeforeRerolls = 3;
constexpr float kLockFromShare = 0.8f;

float ElementChances(const game::CardStats& s) { return s.雷电概率 + s.天使概率 + s.恶魔概率 + s.燃烧概率 + s.寒霜概率; }
float ElementDamages(const game::CardStats& s) { return s.雷电伤害 + s.天使伤害 + s.恶魔伤害 + s.寒霜伤害比例; }

float DamageValue(const CardOffer& offer) {
  using W = DamageWeights;
  const game::CardStats& s = offer.stats;
  float value = s.伤害 * W::kDamage + s.射速 * W::kFireRate + s.装填速度 * W::kReloadSpeed + s.射程 * W::kRange +
                s.子弹大小 * W::kBulletSize + s.散射 * W::kSpread + s.移动速度 * W::kMoveSpeed + s.视野 * W::kView +
                static_cast<float>(s.连发数量) * W::kShotsPerVolley + static_cast<float>(s.弹道) * W::kBulletsPerFan +
                static_cast<float>(s.弹夹容量) * W::kClip + static_cast<float>(s.子弹穿透) * W::kPierce +
                static_cast<float>(s.生命值) * W::kCrystalHealth + static_cast<float>(s.燃烧上限) * W::kBurnCap +
                ElementChances(s) * W::kElementChance + ElementDamages(s) * W::kElementDamage;
  value += static_cast<float>(offer.elementSkills) * W::kElementSkill +
           static_cast<float>(offer.extraThunder) * W::kExtraThunder + offer.extraBlackScale * W::kExtraBlackScale;
  if (offer.buildsTurret) value += W::kTurret;
  return value;
}

float ElementValue(const CardOffer& offer) {
  const game::CardStats& s = offer.stats;
  return ElementChances(s) * kElementChancePreference + ElementDamages(s) * kElementDamagePreference +
         static_cast<float>(offer.elementSkills) * kElementSkillPreference +
         static_cast<float>(offer.extraThunder) * kExtraThunderPreference +
         offer.extraBlackScale * kExtraBlackScalePreference + static_cast<float>(s.燃烧上限) * kBurnCapPreference +
         DamageValue(offer) * kElementPlayerDamageShare;
}

}  // namespace

std::optional<CardPolicy> CardChooser::PolicyNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kPolicyNames); ++i)
    if (kPolicyNames[i] == name) return static_cast<CardPolicy>(i);
  return std::nullopt;
}

std::string_view CardChooser::NameOf(CardPolicy policy) { return kPolicyNames[static_cast<std::size_t>(policy)]; }

const std::string& CardChooser::NameList() {
  static const std::string list = [] {
    std::string names;
    for (std::string_view name : kPolicyNames) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
  }();
  return list;
}

CardChooser::CardChooser(CardPolicy policy, std::uint64_t seed, float whimShare)
    : policy_(policy), random_(seed), whimShare_(whimShare) {}

float CardChooser::Value(const CardOffer& offer) const {
  const float evolved = offer.evolved && Weighs() ? kEvolvedPreference : 0;
  switch (policy_) {
    case CardPolicy::First:
    case CardPolicy::Random:
      return 0;
    case CardPolicy::Damage:
      return evolved + DamageValue(offer);
    case CardPolicy::Turrets:
      return evolved + (offer.buildsTurret ? kTurretPreference : 0) + DamageValue(offer);
    case CardPolicy::Elements:
      return evolved + ElementValue(offer);
  }
  return 0;
}

void CardChooser::NotePick(const std::string& title) {
  ++picked_[title];
  whimDraw_.clear();
}

int CardChooser::Whim(std::span<const CardOffer> offers) {
  if (whimShare_ <= 0) return -1;
  std::vector<std::string> draw;
  for (const CardOffer& offer : offers) draw.push_back(offer.title);
  if (draw == whimDraw_) return whimCard_;
  whimDraw_ = std::move(draw);
  whimCard_ = random_.Value() < whimShare_ ? random_.Range(0, static_cast<int>(offers.size())) : -1;
  return whimCard_;
}

float CardChooser::Wanted(const CardOffer& offer) const {
  const auto found = picked_.find(offer.title);
  const int times = found == picked_.end() ? 0 : found->second;
  return Value(offer) * std::pow(kRepeatShare, static_cast<float>(times));
}

int CardChooser::Choose(std::span<const CardOffer> offers) {
  if (offers.size() <= 1) return 0;
  if (policy_ == CardPolicy::Random) return random_.Range(0, static_cast<int>(offers.size()));
  int best = 0;
  for (int i = 1; i < static_cast<int>(offers.size()); ++i)
    if (Wanted(offers[static_cast<std::size_t>(i)]) > Wanted(offers[static_cast<std::size_t>(best)])) best = i;
  return best;
}

bool CardChooser::Weighs() const { return policy_ != CardPolicy::First && policy_ != CardPolicy::Random; }

void CardChooser::NotePick(float value) {
  pickedValue_ += value;
  ++picks_;
}

CardDecision CardChooser::Decide(std::span<const CardOffer> offers, const CardCharges& charges) {
  using Act = CardDecision::Act;
  const int best = Choose(offers);
  if (!Weighs() || offers.size() <= 1) return {Act::Pick, best};
  if (const int whim = Whim(offers); whim >= 0) return {Act::Pick, whim};
  int worst = best, second = -1;
  for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
    const float value = Value(offers[static_cast<std::size_t>(i)]);
    if (value < Value(offers[static_cast<std::size_t>(worst)])) worst = i;
    if (i != best && (second < 0 || value > Value(offers[static_cast<std::size_t>(second)]))) second = i;
  }
  const float bestValue = Value(offers[static_cast<std::size_t>(best)]);
  if (offers[static_cast<std::size_t>(best)].evolved) return {Act::Pick, best};
  if (charges.banishes > 0 && bestValue > 0 && Value(offers[static_cast<std::size_t>(worst)]) < kBanishBelowShare * bestValue)
    return {Act::Banish, worst};
  const bool poorDraw = picks_ >= kPicksBeforeRerolls &&
                        bestValue < kRerollBelowShare * static_cast<float>(pickedValue_ / picks_);
  if (poorDraw && charges.rerolls > 0) return {Act::Reroll, 0};
  if (poorDraw && charges.skips > 0) return {Act::Skip, 0};
  if (charges.locks > 0 && !charges.lockPending && second >= 0 && bestValue > 0 &&
      Value(offers[static_cast<std::size_t>(second)]) >= kLockFromShare * bestValue)
    return {Act::Lock, second};
  return {Act::Pick, best};
}

}  // namespace autoplay
