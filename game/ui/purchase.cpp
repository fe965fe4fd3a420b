/*
 * Sells a character for gold held by the crystal base. A purchase marks the character's button as
 * owned, takes the price, saves the balance and the ownership, and hides the lock and this object.
 * With too little gold, the camera shakes, a cue plays and nothing is saved.
 */
#include "game/ui/purchase.h"

#include "engine/core/contract.h"
#include "engine/scene/path_lookup.h"
#include "game/core/attack_sense.h"
#include "game/progression/crystal_base.h"
#include "game/progression/gold_purse.h"
#include "game/ui/character_button.h"

namespace game {
namespace {
// The same key that the gold label and the Forge screen read.
constexpr std::string_view kGoldKey = "Gold";
}

void 价格::Describe(engine::FieldVisitor& v) {
  v.Field("price", price, engine::NumberRange{0, 1e9});
  v.Field("playerName", playerName);
  v.Field("playerLock", playerLock);
  v.LooksUp(kBoughtCue);
  v.LooksUp(kRefusedCue);
  v.NeedsSingleton<炮塔槽>();
  v.NeedsSingleton<AttackSense>();
  v.Operation("Purchase", engine::ArgKind::None, [&](const engine::OperationArgument&) { Purchase(); });
}

void 价格::Purchase() {
  炮塔槽* base = 炮塔槽::Instance();
  if (!SK_EXPECT(base, engine::Missing<炮塔槽>(*this))) return;
  // Gold equal to the price is enough: 500 buys at 500 and leaves 0.
  if (base->Gold < price) {
    Refuse();
    return;
  }
  // The button is found by position, as the first child of the lock's parent, so reordering those
  // children breaks this. If it is not found, the purchase still goes through.
  const engine::SceneObject* slot = playerLock ? playerLock->parent() : nullptr;
  const engine::SceneObject* buttonObject = slot ? slot->child(0) : nullptr;
  if (auto* button = buttonObject ? buttonObject->GetComponent<职业按钮>() : nullptr) button->isHave = true;
  PlayCue(kBoughtCue);
  // The base's gold changes first and is then saved, so the two agree.
  base->Gold = GoldPurse::Minus(base->Gold, price);
  engine::KeyValueStore& store = engine().store();
  store.SetInt(kGoldKey, base->Gold);
  store.SetInt(playerName, 1);
  if (playerLock) playerLock->SetActive(false);
  object().SetActive(false);
}

void 价格::Refuse() {
  if (AttackSense* sense = AttackSense::Instance(); SK_EXPECT(sense, engine::Missing<AttackSense>(*this)))
    sense->CameraShake(kRefusalShakeSeconds, kRefusalShakeStrength);
  PlayCue(kRefusedCue);
}

void 价格::PlayCue(const engine::ScenePath<engine::AudioCue>& cue) {
  if (engine::AudioCue* found = engine::FindAtPath(cue, *this)) found->Play();
}

}  // namespace game
