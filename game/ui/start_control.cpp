/*
 * Finds the scene's character buttons once, at start, then asks each frame whether the character
 * on display is owned. The name of the Player's root object is matched with the buttons' keys, and
 * the matching button's isHave decides both whether the start button can be pressed and whether
 * the hint shows.
 */
#include "game/ui/start_control.h"

#include <string>
#include <string_view>

#include "game/player/player.h"
#include "game/ui/character_button.h"

namespace game {
namespace {

void CollectButtons(engine::SceneObject& object, std::vector<engine::Ref<职业按钮>>& into) {
  if (auto* button = object.GetComponent<职业按钮>()) into.emplace_back(button);
  for (engine::SceneObject* child : object.children()) CollectButtons(*child, into);
}

// The template name of the character on display: its root's name without "(Clone)".
std::string DisplayedCharacter() {
  // Looked up anew on each call, since another character may have taken the display.
  const Player* player = Player::Instance();
  if (!player) return {};  // none on display yet
  const engine::SceneObject& body = player->object();
  return engine::World::OriginalName(body.parent() ? body.parent()->name() : body.name());
}

}  // namespace

void StartControl::Describe(engine::FieldVisitor& v) {
  v.Field("lockedHint", lockedHint);
  v.NeedsComponent<engine::Button>();
}

void StartControl::Start() {
  for (engine::SceneObject* root : object().world().roots()) CollectButtons(*root, buttons_);
}

bool StartControl::DisplayedCharacterOwned() const {
  const std::string shown = DisplayedCharacter();
  // A button reference that has gone empty is skipped.
  for (const auto& button : buttons_)
    if (button && button->CharacterKey() == shown) return button->isHave;
  return true;
}

void StartControl::Update() {
  const bool owned = DisplayedCharacterOwned();
  if (auto* button = object().GetComponent<engine::Button>()) button->interactable = owned;
  if (lockedHint) lockedHint->SetActive(!owned);
}

}  // namespace game
