#pragma once
// The bot's eyes: a read-only view of the running scene, as a player sees it on the screen —
// which screen is up, the buttons and where they are in window pixels, the crystal, the
// character and its clip, the enemies in sight and how they move, the cards on offer. It holds
// the world only as const and hands out only pointers to const, so nothing the bot does while
// thinking can change the game.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/card_offer.h"
#include "engine/math/vector.h"
#include "engine/scene/object_ref.h"
#include "game/enemies/enemy_tags.h"

namespace engine {
class Camera;
class SceneObject;
class World;
}  // namespace engine

namespace game {
class Gun;
class Player;
class 炮塔槽;
class 炮塔选择;
class 选择人物;
}  // namespace game

namespace autoplay {

// What is on the screen, in the order the bot tells them apart.
enum class Screen {
  Loading,    // nothing to act on (a scene between its parts)
  Menu,       // the main menu
  Selection,  // choosing the character
  Starting,   // the zoom-out into the run
  Fight,
  Cards,      // a level-up panel deals cards
  Paused,
  GameOver,
  Won,
};

// An enemy (or the boss) in sight.
struct Sighting {
  engine::ObjectId id;
  engine::Vec2 position;
  engine::Vec2 velocity;
  float radius = 0;
  // What its health bar shows.
  float health = 0;
  // What it costs the crystal on arrival.
  float damage = 0;
  bool boss = false;
};

// The view's rectangle in world units.
struct ViewRect {
  engine::Vec2 min, max;
  bool Contains(engine::Vec2 p, float margin = 0) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin;
  }
};

class SceneView {
 public:
  // Objects the bot looks for, as the scenes name them.
  static constexpr std::string_view kCrystalBase = "炮塔阵";
  static constexpr std::string_view kCrystal = "水晶";
  static constexpr std::string_view kSelection = "选择";
  static constexpr std::string_view kStartButton = "选择/底栏/开始";
  static constexpr std::string_view kMenuPlayButton = "Canvas/开始";
  static constexpr std::string_view kPausePanel = "Canvas/暂停面板";
  static constexpr std::string_view kResumeButton = "Canvas/暂停面板/继续";
  static constexpr std::string_view kWinMenu = "Canvas/胜利面板";
  static constexpr std::string_view kGameOverPlayAgain = "Canvas/结束面板/再来";
  static constexpr std::string_view kWinPlayAgain = "Canvas/胜利面板/再来";
  // A button counts as shown once it is this opaque.
  static constexpr float kVisibleAlpha = 0.9f;

  // `world` is the running engine's (the view finds the character and the main camera through
  // the game's and the engine's own look-ups); `viewport` is the window's size in pixels.
  SceneView(const engine::World& world, engine::Vec2 viewport);

  Screen CurrentScreen() const;

  // The scene object at `path` (from a root), shown or not.
  const engine::SceneObject* Object(std::string_view path) const;

  // The centre of the button on the object at `path` in window pixels, while a player could
  // press it (shown, opaque, interactable); nothing otherwise.
  std::optional<engine::Vec2> ButtonPixels(std::string_view path) const;
  std::optional<engine::Vec2> ButtonPixels(const engine::SceneObject& object) const;
  // Whether a press at `pixels` would land on a button (so firing there would press it).
  bool OverButton(engine::Vec2 pixels) const;

  // The character on display or in play, by its template's name ("Ranger").
  std::string CharacterShown() const;
  // The selection's button for the character of that name.
  const engine::SceneObject* CharacterButton(std::string_view character) const;

  const game::Player* player() const;
  const game::Gun* gun() const;
  const game::炮塔槽* crystalBase() const;
  std::optional<engine::Vec2> crystal() const;
  ViewRect view() const;
  // The speed of the gun's bullets (the first of a gambler's list), 0 without a gun.
  float BulletSpeed() const;
  // Every enemy and the boss on the field (the pool's resting copies and the dying are not).
  void CollectEnemies(std::vector<Sighting>& out) const;
  // The cards of the open level-up panel, left to right.
  void CollectCards(std::vector<CardOffer>& out) const;
  // The run's charges to steer the draw (none in a scene without the card choices row).
  CardCharges Charges() const;
  // The focused card of the open panel (left to right).
  int FocusedCard() const;

  engine::Vec2 ToPixels(engine::Vec2 world) const;
  engine::Vec2 viewport() const { return viewport_; }

 private:
  const engine::Camera* camera() const;
  const game::炮塔选择* OpenCardPanel() const;
  const game::选择人物* selection() const;
  bool PauseShown() const;
  bool WinShown() const;
  void CollectEnemiesUnder(const engine::SceneObject& object, std::vector<Sighting>& out) const;
  bool AnyButtonUnder(const engine::SceneObject& object, engine::Vec2 world) const;
  static CardOffer ReadCard(const engine::SceneObject& card);

  const engine::World& world_;
  engine::Vec2 viewport_;
};

}  // namespace autoplay
