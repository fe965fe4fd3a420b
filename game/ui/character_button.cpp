/*
 * Lets a menu button pick a character. A click replaces the character standing in the scene, swaps
 * the preview and sets up the buy button for the pick. Ownership is read once in Start, from the
 * store or a trial, and the template's name is the key that ties store, trial and purchase
 * together.
 */
#include "game/ui/character_button.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/scene/path_lookup.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/ui/character_trial.h"
#include "game/ui/purchase.h"

namespace game {
namespace {

// The object's own label, else the first one below it.
engine::TextLabel* FirstLabel(const engine::SceneObject* object) {
  return object ? object->GetComponentInChildren<engine::TextLabel>(true) : nullptr;
}

// The leading whole number of a price text ("300"); 0 when there is none.
std::int32_t ParsePrice(std::string_view text) {
  std::int32_t price = 0;
  const auto begin = text.find_first_not_of(' ');
  // Parsing stops at the first character that is not a digit, so "300 gold" gives 300. When no
  // number can be read, or it does not fit, from_chars leaves price at 0.
  if (begin != std::string_view::npos) std::from_chars(text.data() + begin, text.data() + text.size(), price);
  return price;
}

}  // namespace

void 职业按钮::Describe(engine::FieldVisitor& v) {
  v.Field("player", player);
  v.Field("playerShow", playerShow);
  v.Field("playerName", playerName);
  v.Field("playerShowPos", playerShowPos);
  v.Field("isHave", isHave);
  v.Field("btnLock", btnLock);
  v.Field("playerLock", playerLock);
  v.Field("isLock", isLock);
  v.NeedsComponent<engine::Button>();
  v.Operation("ChangePlayer", engine::ArgKind::None, [&](const engine::OperationArgument&) { ChangePlayer(); });
}

// Renaming a template changes this key, so ownership stored under the old name is no longer found.
std::string 职业按钮::CharacterKey() const { return player ? player->name() : std::string(); }

void 职业按钮::Start() {
  if (auto* button = object().GetComponent<engine::Button>()) {
    // The listener holds a reference instead of this, so a click after the button object is gone
    // does nothing.
    engine::ObjectRef self = object().ref();
    button->AddListener([self] {
      if (engine::SceneObject* owner = self.get())
        if (auto* me = owner->GetComponent<职业按钮>()) me->ChangePlayer();
    });
  }
  // Ownership set in the data skips this lookup; otherwise a stored 1 or a trial grants it.
  if (!isHave && player)
    isHave = engine().store().GetInt(CharacterKey(), 0) == 1 || CharacterTrial::Of(engine()).Allowed(CharacterKey());
}

void 职业按钮::Update() {
  if (isHave && playerLock) playerLock->SetActive(false);
  // This clears the stored ownership but leaves isHave alone, so it tells when a later Start reads
  // the store.
  if (isLock && player) engine().store().SetInt(CharacterKey(), 0);
}

void 职业按钮::ChangePlayer() {
  if (!player) return;  // a button for a character still to come
  engine::SceneObject* copy = ReplaceCharacter();
  StartSequence(ScaleChange(copy->ref(), kBounceScale));
  StartSequence(ScaleChange(object().ref(), kBounceScale));
  if (playerName)
    if (auto* label = playerName->GetComponent<engine::TextLabel>()) label->text = engine::World::OriginalName(copy->name());
  ShowPreview();
  ConfigurePurchase();
}

engine::SceneObject* 职业按钮::ReplaceCharacter() {
  engine::World& world = object().world();
  if (Player* current = Player::Instance()) {
    engine::SceneObject& body = current->object();
    // Player may sit on a child of the character, so the parent goes when there is one.
    world.Destroy(body.parent() ? *body.parent() : body);
  }
  engine::SceneObject& copy = world.Instantiate(*player, kCharacterPosition, 0);
  if (auto* movement = copy.GetComponentInChildren<Player>(true)) movement->SetEnabled(false);
  if (auto* gun = copy.GetComponentInChildren<Gun>(true)) gun->SetEnabled(false);
  return &copy;
}

void 职业按钮::ShowPreview() {
  if (!playerShowPos) return;  // a screen without the preview stand
  engine::SceneObject& holder = *playerShowPos;
  engine::Vec3 at = holder.position();
  if (engine::SceneObject* shown = holder.child(0)) {
    // The new preview takes over the old one's place; the holder's own position serves when the
    // stand is empty.
    at = shown->position();
    // Out of the way at once, so the new preview is the first child from now on.
    shown->SetParent(nullptr);
    shown->SetActive(false);
    object().world().Destroy(*shown);
  }
  if (playerShow) object().world().Instantiate(*playerShow, at, 0, &holder);
}

void 职业按钮::ConfigurePurchase() {
  if (!btnLock) return;  // a character never for sale
  btnLock->SetActive(!isHave);
  // These fields are rewritten on each pick, so the buy button sells the character picked last.
  if (auto* purchase = btnLock->GetComponent<价格>()) {
    const engine::TextLabel* priceText = FirstLabel(playerLock.get());
    purchase->price = priceText ? ParsePrice(priceText->text) : 0;
    purchase->playerName = CharacterKey();
    purchase->playerLock = playerLock;
  }
}

engine::Sequence 职业按钮::ScaleChange(engine::ObjectRef obj, float scale) {
  engine::TweenSystem& tweens = engine().tweens();
  if (obj) tweens.Scale(*obj, scale, kBounceSeconds);
  co_await engine::WaitSeconds(kBounceSeconds);
  // The object may have been replaced by another pick during the wait, hence the second test.
  if (obj) tweens.Scale(*obj, 1, kBounceSeconds);
}

}  // namespace game
