/*
 * Reads the game's scene and reports it in a player's terms: which screen is up, where buttons lie
 * in pixels, which enemies stand where and what the offered cards hold. Objects are looked up
 * afresh at each call and nothing found is kept between calls. CurrentScreen chooses among the
 * screens by asking the smaller probes in turn. The button queries share one test for pressability
 * and use the camera to pass between world units and pixels, while enemies and cards are copied
 * into plain structs in the caller's vector.
 */
#include "autoplay/scene_view.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/text_label.h"
#include "game/enemies/boss.h"
#include "game/enemies/enemy.h"
#include "game/player/bullet.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/progression/build_card.h"
#include "game/progression/card_draw.h"
#include "game/progression/crystal_base.h"
#include "game/progression/skill_card.h"
#include "game/ui/character_button.h"
#include "game/ui/character_select.h"
#include "game/ui/pause_panel.h"
#include "game/ui/win_menu.h"
#include "game/enemies/enemy_tags.h"

namespace autoplay {
namespace {

// A panel can be active and yet faded out, so being active is not enough to count as seen.
bool Shown(const engine::SceneObject& object) {
  return object.activeInHierarchy() && engine::PanelAlpha::EffectiveAlpha(object) >= SceneView::kVisibleAlpha;
}

// A button a pointer can press now: the same conditions the interface applies to a press.
const engine::Button* PressableButton(const engine::SceneObject& object) {
  const auto* button = object.GetComponent<engine::Button>();
  if (!button || !button->enabled() || !button->interactable || !object.activeInHierarchy()) return nullptr;
  // Callers use the RectSize without a null check of their own, relying on this test.
  if (!object.GetComponent<engine::RectSize>() || !engine::PanelAlpha::PointerAllowed(object)) return nullptr;
  return button;
}

// Sums five flags: a card with two of them set yields 2. The extra thunder and black scale values
// are not part of it; ReadCard passes them on separately.
std::int32_t ElementSkills(const game::cardSkill& skill) {
  return static_cast<std::int32_t>(skill.isThunderToFire) + static_cast<std::int32_t>(skill.isFireToThunder) +
         static_cast<std::int32_t>(skill.isBlackToWhite) + static_cast<std::int32_t>(skill.isIceBuffBlack) +
         static_cast<std::int32_t>(skill.isIceToWhite);
}

}  // namespace

SceneView::SceneView(const engine::World& world, engine::Vec2 viewport) : world_(world), viewport_(viewport) {}

const engine::SceneObject* SceneView::Object(std::string_view path) const { return world_.FindPath(path); }

const engine::Camera* SceneView::camera() const { return engine::Camera::main(world_); }

const game::炮塔槽* SceneView::crystalBase() const {
  const engine::SceneObject* object = Object(kCrystalBase);
  return object && object->activeInHierarchy() ? object->GetComponent<game::炮塔槽>() : nullptr;
}

const game::Player* SceneView::player() const { return world_.Instance<game::Player>(); }

const game::Gun* SceneView::gun() const { return world_.Instance<game::Gun>(); }

std::optional<engine::Vec2> SceneView::crystal() const {
  const engine::SceneObject* object = Object(kCrystal);
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  return object->position().xy();
}

const game::选择人物* SceneView::selection() const {
  const engine::SceneObject* object = Object(kSelection);
  const auto* screen = object && object->activeInHierarchy() ? object->GetComponent<game::选择人物>() : nullptr;
  // The sandbox keeps a switched-off stand-in.
  return screen && screen->enabled() ? screen : nullptr;
}

const game::炮塔选择* SceneView::OpenCardPanel() const {
  const game::炮塔槽* base = crystalBase();
  if (!base) return nullptr;
  // cardSelect is asked first, so it wins if both panels are open.
  for (const engine::ObjectRef& panel : {base->cardSelect, base->skillSelect}) {
    const engine::SceneObject* object = panel.get();
    if (object && object->activeInHierarchy())
      if (const auto* draw = object->GetComponent<game::炮塔选择>()) return draw;
  }
  return nullptr;
}

bool SceneView::PauseShown() const {
  const engine::SceneObject* object = Object(kPausePanel);
  const auto* panel = object ? object->GetComponent<game::ButtonScale>() : nullptr;
  // panel can only be non-null when object is, so testing it first covers the dereference that
  // follows.
  return panel && object->activeInHierarchy() && panel->shown();
}

bool SceneView::WinShown() const {
  const engine::SceneObject* object = Object(kWinMenu);
  return object && object->activeInHierarchy() && object->GetComponent<game::WinMenu>();
}

// The order is the rule: several of these conditions can hold at once and the first one wins. A
// pause over an open card draw reads as Paused, and a draw while base and character are both
// active reads as Cards, not Fight. When nothing matches, the scene counts as still loading.
Screen SceneView::CurrentScreen() const {
  if (WinShown()) return Screen::Won;
  const game::炮塔槽* base = crystalBase();
  if (base && base->isOver) return Screen::GameOver;
  if (PauseShown()) return Screen::Paused;
  if (OpenCardPanel()) return Screen::Cards;
  if (const game::选择人物* choosing = selection(); choosing && !choosing->isHide)
    return choosing->isSelect ? Screen::Starting : Screen::Selection;
  const game::Player* character = player();
  if (base && character && character->enabled()) return Screen::Fight;
  if (Object(kMenuPlayButton)) return Screen::Menu;
  return Screen::Loading;
}

engine::Vec2 SceneView::ToPixels(engine::Vec2 world) const {
  const engine::Camera* main = camera();
  return main ? main->WorldToScreen(engine::Vec3(world), viewport_) : engine::Vec2{};
}

// The view reaches the camera's half extents to either side of its centre: at (2, 0) with half
// extents (8, 4.5) it runs from (-6, -4.5) to (10, 4.5). Without a main camera it is a default
// ViewRect.
ViewRect SceneView::view() const {
  const engine::Camera* main = camera();
  if (!main) return {};
  const engine::Vec2 centre = main->object().position().xy();
  const engine::Vec2 half = main->HalfExtents(viewport_);
  return {centre - half, centre + half};
}

std::optional<engine::Vec2> SceneView::ButtonPixels(std::string_view path) const {
  const engine::SceneObject* object = Object(path);
  return object ? ButtonPixels(*object) : std::nullopt;
}

// Stricter than AnyButtonUnder: the button must also be visible enough. The point returned is the
// centre of its rectangle.
std::optional<engine::Vec2> SceneView::ButtonPixels(const engine::SceneObject& object) const {
  if (!PressableButton(object) || !Shown(object)) return std::nullopt;
  engine::Vec2 min, max;
  object.GetComponent<engine::RectSize>()->WorldCorners(min, max);
  return ToPixels((min + max) * 0.5f);
}

// An inactive object ends the descent, since its children are inactive with it. Transparency is
// not tested here: a faded button that still accepts the pointer counts.
bool SceneView::AnyButtonUnder(const engine::SceneObject& object, engine::Vec2 world) const {
  if (!object.activeInHierarchy()) return false;
  if (PressableButton(object) && object.GetComponent<engine::RectSize>()->Contains(world)) return true;
  return std::any_of(object.children().begin(), object.children().end(),
                     [&](const engine::SceneObject* child) { return AnyButtonUnder(*child, world); });
}

bool SceneView::OverButton(engine::Vec2 pixels) const {
  const engine::Camera* main = camera();
  if (!main) return false;
  const engine::Vec2 world = main->ScreenToWorld(pixels, viewport_).xy();
  // Only roots that carry a Canvas themselves are searched.
  for (const engine::SceneObject* root : world_.roots())
    if (root->GetComponent<engine::Canvas>() && AnyButtonUnder(*root, world)) return true;
  return false;
}

std::string SceneView::CharacterShown() const {
  const game::Player* character = player();
  if (!character) return {};
  const engine::SceneObject& body = character->object();
  return engine::World::OriginalName(body.parent() ? body.parent()->name() : body.name());
}

// Activity is not tested, so a hidden button is found too; ButtonPixels makes that check. The
// stack visits the last child first, which decides the result if two buttons share a key.
const engine::SceneObject* SceneView::CharacterButton(std::string_view character) const {
  const engine::SceneObject* screen = Object(kSelection);
  if (!screen) return nullptr;
  // The roster is a few levels deep: search the screen's subtree.
  std::vector<const engine::SceneObject*> open{screen};
  while (!open.empty()) {
    const engine::SceneObject* object = open.back();
    open.pop_back();
    if (const auto* button = object->GetComponent<game::职业按钮>(); button && button->CharacterKey() == character)
      return object;
    for (const engine::SceneObject* child : object->children()) open.push_back(child);
  }
  return nullptr;
}

// Gives 0 when the gun, its bullet or the flight component is missing; Fighter::Lead then aims
// straight at the target. For a gambler gun the first entry of bulletList stands for the whole
// list.
float SceneView::BulletSpeed() const {
  const game::Gun* weapon = gun();
  if (!weapon) return 0;
  const engine::SceneObject* bullet = weapon->bullet.get();
  if (weapon->isGambler && !weapon->bulletList.empty()) bullet = weapon->bulletList.front().get();
  const auto* flight = bullet ? bullet->GetComponent<game::子弹>() : nullptr;
  return flight ? flight->speed : 0;
}

// Whether the object carries a component of exactly this type.
bool Carries(const engine::SceneObject& object, std::string_view type) {
  for (const auto& component : object.components())
    if (component->TypeName() == type) return true;
  return false;
}

// What the bot reads off an enemy's object, found in one pass over its components by their exact
// type names (a pass of casts costs more than the rest of the bot's thinking in a late horde).
struct EnemyParts {
  const game::Afflicted* afflicted = nullptr;
  // Stays null for a boss, which is how CollectEnemiesUnder tells the two apart.
  const game::Enemy* walker = nullptr;
  const engine::RigidBody* body = nullptr;
  const engine::TriggerCollider* collider = nullptr;
  float radius = 0;
};

// The static_casts rest on the exact type name, so a component of a subclass with its own name is
// passed by. Of several colliders the last one counts.
EnemyParts ReadParts(const engine::SceneObject& object) {
  EnemyParts parts;
  for (const auto& component : object.components()) {
    const std::string_view type = component->TypeName();
    if (type == game::Enemy::kTypeName) {
      parts.walker = static_cast<const game::Enemy*>(component.get());
      parts.afflicted = parts.walker;
    } else if (type == game::Boss::kTypeName) {
      parts.afflicted = static_cast<const game::Boss*>(component.get());
    } else if (type == engine::RigidBody::kTypeName) {
      parts.body = static_cast<const engine::RigidBody*>(component.get());
    } else if (type == engine::TriggerCircle::kTypeName) {
      const auto* circle = static_cast<const engine::TriggerCircle*>(component.get());
      parts.collider = circle;
      parts.radius = circle->worldRadius();
    } else if (type == engine::TriggerBox::kTypeName) {
      const auto* box = static_cast<const engine::TriggerBox*>(component.get());
      const engine::Vec3 scale = object.lossyScale();
      parts.collider = box;
      // Half the longer side after scaling: a 2 × 1 box at scale (-1.5, 1.5) gives 0.5 × max(3,
      // 1.5) = 1.5. Taking abs keeps a mirrored object's size positive.
      parts.radius = 0.5f * std::max(box->size.x * std::abs(scale.x), box->size.y * std::abs(scale.y));
    }
  }
  return parts;
}

void SceneView::CollectEnemiesUnder(const engine::SceneObject& object, std::vector<Sighting>& out) const {
  // activeSelf is enough: the walk comes down from the roots, so an inactive parent has already
  // cut it off.
  if (!object.activeSelf()) return;
  if (object.CompareTag(game::kEnemyTag) || object.CompareTag(game::kBossTag)) {
    const EnemyParts parts = ReadParts(object);
    // The tag alone does not make a target: a body with no health left, or one whose collider is
    // switched off, is left out.
    if (parts.afflicted && parts.afflicted->enabled() && parts.afflicted->health > 0 && parts.collider &&
        parts.collider->enabled()) {
      Sighting sighting;
      sighting.id = object.id();
      sighting.health = parts.afflicted->health;
      sighting.position = object.position().xy();
      sighting.velocity = parts.body ? parts.body->velocity : engine::Vec2{};
      sighting.radius = parts.radius;
      // A boss has no walker to read damage from; Fighter gives it the fixed kBossUrgency instead.
      sighting.damage = parts.walker ? static_cast<float>(parts.walker->damage) : 0;
      sighting.boss = parts.walker == nullptr;
      out.push_back(sighting);
    }
  }
  for (const engine::SceneObject* child : object.children()) CollectEnemiesUnder(*child, out);
}

// Clearing first lets the caller reuse one vector frame after frame, since clear keeps its
// capacity.
void SceneView::CollectEnemies(std::vector<Sighting>& out) const {
  out.clear();
  // The interface's canvases hold no enemies.
  for (const engine::SceneObject* root : world_.roots())
    if (!Carries(*root, engine::Canvas::kTypeName)) CollectEnemiesUnder(*root, out);
}

CardOffer SceneView::ReadCard(const engine::SceneObject& card) {
  CardOffer offer;
  if (const engine::SceneObject* title = card.FindChild(game::炮塔选择::kTitleChild))
    if (const auto* label = title->GetComponent<engine::TextLabel>()) offer.title = label->text;
  // cardbuff is tried before cardSkill; a card with neither keeps the offer's defaults apart from
  // its title.
  if (const auto* build = card.GetComponent<game::cardbuff>()) {
    offer.stats = build->stats;
    const engine::SceneObject* fullNote = build->slotsFullNote.get();
    // The note's own switch tells that the slots are full. The card then keeps its Build kind but
    // is no longer reported as building a turret.
    const bool slotsFull = fullNote && fullNote->activeSelf();
    offer.kind = build->build ? CardOffer::Kind::Build : CardOffer::Kind::Stat;
    offer.buildsTurret = build->build && !slotsFull;
  } else if (const auto* skill = card.GetComponent<game::cardSkill>()) {
    offer.kind = CardOffer::Kind::Skill;
    offer.stats = skill->stats;
    offer.elementSkills = ElementSkills(*skill);
    offer.extraThunder = skill->extraThunderNumBuff;
    offer.extraBlackScale = skill->extraBlackScale;
  }
  return offer;
}

// With no panel open the list comes out empty. Otherwise the offers keep the order of the panel's
// own list, so an index into one fits the other.
void SceneView::CollectCards(std::vector<CardOffer>& out) const {
  out.clear();
  const game::炮塔选择* panel = OpenCardPanel();
  if (!panel) return;
  std::vector<engine::SceneObject*> cards;
  panel->CollectCards(cards);
  for (const engine::SceneObject* card : cards) out.push_back(ReadCard(*card));
}

}  // namespace autoplay
