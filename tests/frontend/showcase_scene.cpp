/*
 * Builds one of two fixed sample scenes for the frontend tests and benchmarks: a fight with its
 * interface, or the same fight under a choice of cards. BuildShowcase places the world sprites
 * first, then the canvas and its widgets, runs one engine step and adds the damage numbers last.
 * Small helpers create an object with its components and return a reference, so callers can nest
 * children or set further fields. Positions, texts and states are constants, so each build sets up
 * the same scene.
 */
#include "tests/frontend/showcase_scene.h"

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fill_image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

namespace frontend_test {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Position and scale are local: below a parent they add to the parent's own transform.
SceneObject& Sprite(engine::World& world, const std::string& sprite, Vec3 at, float scale = 1, int order = 0, SceneObject* parent = nullptr) {
  SceneObject& object = world.CreateObject(sprite, parent);
  object.SetLocalPosition(at);
  object.SetLocalScale({scale, scale, 1});
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.sortingOrder = order;
  return object;
}

// The anchor is a point of the parent as a fraction, (0, 0) bottom left and (1, 1) top right; the
// offset goes from there in canvas units. So {1, 0} with {-260, 260} puts the pivot 260 units
// inside the bottom right corner.
engine::RectSize& Rect(SceneObject& object, Vec2 size, Vec2 anchor, Vec2 offset, Vec2 pivot = {0.5f, 0.5f}) {
  auto& rect = object.AddComponent<engine::RectSize>();
  rect.size = size;
  rect.anchored = true;
  rect.anchor = anchor;
  rect.anchoredPosition = offset;
  rect.pivot = pivot;
  return rect;
}

// Returns the label and not its object, so that callers can set bold, outline or colour on the
// result.
engine::TextLabel& Text(engine::World& world, SceneObject& parent, const std::string& text, Vec2 size, Vec2 anchor, Vec2 offset,
                        float fontSize, engine::TextAlign align = engine::TextAlign::Center) {
  SceneObject& object = world.CreateObject("Text", &parent);
  Rect(object, size, anchor, offset);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = fontSize;
  label.align = align;
  return label;
}

// Siblings with equal sorting order are drawn in creation order, so backgrounds have to be created
// before what lies on them.
SceneObject& Image(engine::World& world, SceneObject& parent, const std::string& sprite, Vec2 size, Vec2 anchor, Vec2 offset,
                   Color color = {1, 1, 1, 1}) {
  SceneObject& object = world.CreateObject(sprite, &parent);
  Rect(object, size, anchor, offset);
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.color = color;
  return object;
}

SceneObject& MakeCanvas(engine::World& world) {
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::RectSize>();
  canvas.AddComponent<engine::Canvas>();
  return canvas;
}

// Placed by world position and without a RectSize, unlike the other texts here.
void DamageNumber(engine::World& world, SceneObject& canvas, Vec2 worldAt, const std::string& value, Color color, float size) {
  SceneObject& number = world.CreateObject("伤害数字", &canvas);
  number.SetPosition({worldAt.x, worldAt.y, 0});
  auto& label = number.AddComponent<engine::TextLabel>();
  label.text = value;
  label.fontSize = size;
  label.bold = true;
  label.outline = true;
  label.color = color;
}

void BuildArena(engine::World& world) {
  SceneObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>().orthographicSize = 7;
  // One sprite scaled to 16 units, far below every other sorting order.
  Sprite(world, "floor", {0, 0, 0}, 16, -100);
}

// Sorting orders, not creation order, stack the fight: crystal and turrets 1 to 3, enemies 5 with
// their effects at 6, player and gun 10 and 11, orbs 15, shots 20, and the reticle on top at 30.
void BuildFight(engine::World& world) {
  BuildArena(world);
  Sprite(world, "crystal", {0, 0.4f, 0}, 1, 1);
  const char* heads[] = {"turret_gatling", "turret_tesla", "turret_frost", "turret_flame", "turret_void", "turret_halo"};
  for (int i = 0; i < 6; ++i) {
    // Steps of 60 degrees, with half a radian added so that no turret sits exactly on the x axis.
    float angle = static_cast<float>(i) * 3.14159f / 3 + 0.5f;
    // An ellipse 2.6 wide and 2.08 high around (0, 0.2); the first turret lands at about (2.28,
    // 1.20).
    Vec3 at{2.6f * std::cos(angle), 2.6f * std::sin(angle) * 0.8f + 0.2f, 0};
    SceneObject& base = Sprite(world, "turret_base", at, 0.8f, 2);
    // The head is a child of its base and takes over the base's scale of 0.8. The angles run from
    // -100 to 150 degrees, so the heads point in different directions.
    Sprite(world, heads[i], {0, 0.05f, 0}, 1, 3, &base).SetLocalRotation(static_cast<float>(i * 50 - 100));
  }
  SceneObject& player = Sprite(world, "player", {-4.2f, -2.2f, 0}, 1, 10);
  // A child of the player, so its offset and turn follow the player's transform.
  Sprite(world, "gun", {0.28f, -0.05f, 0}, 0.8f, 11, &player).SetLocalRotation(-50);
  Sprite(world, "reticle", {-1.5f, 0.3f, 0}, 0.9f, 30);

  struct Placed { const char* sprite; Vec2 at; float scale; };
  const Placed enemies[] = {
      {"slime", {7.0f, 3.2f}, 1}, {"slime_1", {8.4f, 1.6f}, 1}, {"slime_3", {6.2f, -4.4f}, 1}, {"slime", {-9.3f, 4.3f}, 1},
      {"slime_1", {-10.2f, -1.1f}, 1}, {"runner", {4.4f, 5.3f}, 1}, {"runner", {-6.5f, 5.6f}, 1}, {"runner", {10.5f, -2.4f}, 1},
      {"brute", {-8.3f, -4.6f}, 1}, {"brute", {9.8f, 4.8f}, 1}, {"splitter", {-5.7f, 2.4f}, 1}, {"slimelet", {5.0f, -2.5f}, 1},
      {"slimelet", {4.4f, -3.4f}, 1}, {"slimelet", {5.8f, -3.0f}, 1}, {"boss", {11.0f, 0.9f}, 1},
  };
  for (const Placed& e : enemies) Sprite(world, e.sprite, {e.at.x, e.at.y, 0}, e.scale, 5);
  // Same spot as the slime_1 at the left edge, one order higher, so the effect covers it. The two
  // burning sprites lie over the brute at the lower left in the same way.
  Sprite(world, "frozen", {-10.2f, -1.1f, 0}, 0.9f, 6);
  Sprite(world, "burning", {-8.3f, -4.3f, 0}, 1.2f, 6);
  Sprite(world, "burning", {-8.0f, -4.8f, 0}, 0.9f, 6);

  const Placed shots[] = {
      {"bullet", {-3.3f, -1.5f}, 1}, {"bullet_thunder", {-2.4f, -0.8f}, 1}, {"bullet_fire", {-1.6f, -0.2f}, 1},
      {"bullet_frost", {-6.0f, -1.4f}, 1}, {"bullet_halo", {-4.6f, 0.2f}, 1}, {"bullet_void", {-5.2f, 1.3f}, 1},
      {"bullet_turret", {3.2f, 2.7f}, 1}, {"bullet_turret", {4.6f, 1.8f}, 1}, {"bullet_small", {-3.0f, -3.2f}, 1},
      {"bullet_big", {2.0f, -3.4f}, 1},
  };
  for (const Placed& s : shots) Sprite(world, s.sprite, {s.at.x, s.at.y, 0}, s.scale, 20);
  // Five columns, with odd orbs one row lower for a zigzag. For i = 7 the column is 2 and the row
  // 1 + 1 = 2, which gives (2.3, -2.5).
  for (int i = 0; i < 9; ++i)
    Sprite(world, "orb_" + std::to_string(i % 4), {1.2f + 0.55f * static_cast<float>(i % 5), -1.6f - 0.45f * static_cast<float>(i / 5 + i % 2), 0}, 1, 15);
  Sprite(world, "halo_ring", {6.8f, 3.0f, 0}, 0.9f, 25);
  Sprite(world, "black_hole_1", {-6.2f, 3.6f, 0}, 0.8f, 4);
  SceneObject& bolt = Sprite(world, "thunder_bolt", {7.7f, -0.3f, 0}, 0.8f, 26);
  bolt.SetLocalRotation(35);
}

void BuildHud(engine::World& world, SceneObject& canvas) {
  SceneObject& panel = world.CreateObject("操作面板", &canvas);
  // A fixed 1920 × 1080 area in the middle of the canvas. Widgets anchored to its corners keep
  // their distances from this area, not from the canvas edges.
  Rect(panel, {1920, 1080}, {0.5f, 0.5f}, {0, 0});

  // Experience bar across the top.
  SceneObject& exp = world.CreateObject("炮塔填充", &canvas);
  Rect(exp, {900, 30}, {0.5f, 1}, {0, -40});
  auto& track = exp.AddComponent<engine::SpriteRenderer>();
  track.sprite = "bar";
  track.color = {0, 0, 0, 0.55f};
  SceneObject& fill = world.CreateObject("Fill", &exp);
  // Leaves 4 units of the dark track visible on every side.
  Rect(fill, {892, 22}, {0.5f, 0.5f}, {0, 0});
  auto& fillImage = fill.AddComponent<engine::FillImage>();
  fillImage.color = {0.43f, 1, 0.69f, 1};
  fillImage.fillAmount = 0.62f;
  // Centred 70 units left of the bar's left end, so most of the label stands outside the bar.
  Text(world, exp, "Lv 12", {200, 40}, {0, 0.5f}, {-70, 0}, 30).bold = true;

  // Health, clip, gold in a panel at the top left.
  SceneObject& stats = Image(world, panel, "panel", {330, 170}, {0, 1}, {190, -110});
  Image(world, stats, "icon_heart", {48, 48}, {0, 1}, {45, -45});
  // Left-aligned in a box from x = 70 to 290, just right of the heart, which ends at 69.
  Text(world, stats, "18 / 20", {220, 48}, {0, 1}, {180, -45}, 34, engine::TextAlign::Left).bold = true;
  Image(world, stats, "icon_clip", {48, 48}, {0, 1}, {45, -100});
  Text(world, stats, "7 / 10", {220, 48}, {0, 1}, {180, -100}, 34, engine::TextAlign::Left);

  Image(world, panel, "icon_clock", {44, 44}, {0.5f, 1}, {-80, -110});
  auto& timer = Text(world, panel, "03:27", {160, 56}, {0.5f, 1}, {20, -110}, 44);
  timer.bold = true;
  timer.outline = true;

  Image(world, panel, "icon_coin", {44, 44}, {1, 1}, {-330, -110});
  auto& gold = Text(world, panel, "245", {160, 56}, {1, 1}, {-210, -110}, 38, engine::TextAlign::Left);
  gold.color = {1, 0.85f, 0.35f, 1};
  gold.bold = true;

  SceneObject& pause = world.CreateObject("暂停", &panel);
  Rect(pause, {96, 96}, {1, 1}, {-80, -110});
  // Set by hand, as no pointer is there to hover; this brings the hovered look into the picture.
  pause.AddComponent<engine::Button>().hovered = true;
  Text(world, pause, "II", {96, 96}, {0.5f, 0.5f}, {0, 0}, 40).bold = true;

  // The reload bar under the player (a slider with a panel alpha).
  SceneObject& reload = world.CreateObject("装弹条", &panel);
  Rect(reload, {140, 20}, {0.5f, 0.5f}, {-600, -250});
  auto& slider = reload.AddComponent<engine::Slider>();
  slider.SetValue(0.4f);
  slider.fillColor = {1, 0.85f, 0.25f, 1};
  reload.AddComponent<engine::PanelAlpha>().alpha = 0.9f;

  SceneObject& move = world.CreateObject("移动摇杆", &panel);
  Rect(move, {300, 300}, {0, 0}, {260, 260});
  // Pushed up and to the left, about 0.78 of the full way, while the second stick stays at rest so
  // that both states are drawn.
  move.AddComponent<engine::Joystick>().SetValue({-0.5f, 0.6f});
  SceneObject& shoot = world.CreateObject("射击摇杆", &panel);
  Rect(shoot, {300, 300}, {1, 0}, {-260, 260});
  shoot.AddComponent<engine::Joystick>();

}

// Damage numbers are placed at world positions once the Canvas has been fitted to the camera.
void AddDamageNumbers(engine::World& world, SceneObject& canvas) {
  // These four stand a little above a slime, a brute, the frozen slime_1 and the boss placed in
  // BuildFight; move them together.
  DamageNumber(world, canvas, {7.0f, 4.0f}, "128", {1, 1, 1, 1}, 40);
  DamageNumber(world, canvas, {-8.3f, -3.6f}, "57", {1, 0.45f, 0.2f, 1}, 34);
  DamageNumber(world, canvas, {-10.2f, -0.2f}, "31", {0.45f, 0.92f, 1, 1}, 30);
  DamageNumber(world, canvas, {11.0f, 2.9f}, "1024", {1, 0.86f, 0.25f, 1}, 52);
}

void BuildCards(engine::World& world, SceneObject& canvas) {
  // Larger than 1920 × 1080, so the dimming reaches past the edges of that area. It is created
  // first and therefore lies under the title and the cards.
  SceneObject& dim = Image(world, canvas, "panel", {2400, 1300}, {0.5f, 0.5f}, {0, 0}, {0, 0, 0, 0.55f});
  dim.AddComponent<engine::PanelAlpha>().alpha = 1;
  auto& title = Text(world, canvas, "LEVEL UP!  Choose a card", {1200, 90}, {0.5f, 0.5f}, {0, 330}, 64);
  title.bold = true;
  title.outline = true;
  title.color = {1, 0.86f, 0.3f, 1};
  struct Card { const char* icon; const char* name; const char* text; };
  const Card cards[] = {
      {"turret_tesla", "Tesla Coil", "Builds a Tesla turret\n+3% damage"},
      {"bullet_big", "Heavy Rounds", "+20% damage\n-5% fire rate"},
      {"turret_frost", "Frost Spire", "Builds a Frost turret\n+2% fire rate"},
  };
  for (int i = 0; i < 3; ++i) {
    // Centres at -400, 0 and 400 leave gaps of 60 units between cards 340 wide.
    SceneObject& card = Image(world, canvas, "card_frame", {340, 480}, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 400, -20});
    // Only the middle card is hovered, so one picture shows both looks side by side.
    card.AddComponent<engine::Button>().hovered = i == 1;
    Image(world, card, "turret_base", {170, 170}, {0.5f, 0.5f}, {0, 90});
    // Same place and size as the base just before it, and drawn over it because it is the later
    // sibling.
    Image(world, card, cards[i].icon, {170, 170}, {0.5f, 0.5f}, {0, 90});
    Text(world, card, cards[i].name, {300, 60}, {0.5f, 0.5f}, {0, -30}, 38).bold = true;
    Text(world, card, cards[i].text, {300, 120}, {0.5f, 0.5f}, {0, -120}, 27).color = {0.8f, 0.86f, 1, 1};
  }
  SceneObject& skip = world.CreateObject("Skip", &canvas);
  Rect(skip, {260, 80}, {0.5f, 0.5f}, {0, -360});
  // Shows the third button look, beside the plain and hovered cards.
  skip.AddComponent<engine::Button>().pressed = true;
  Text(world, skip, "Reroll", {260, 80}, {0.5f, 0.5f}, {0, 0}, 36).bold = true;
}

}  // namespace

// The fight is built for both variants, so the card screen has a full scene behind its dimming.
// Expects a world without a camera or canvas of its own, since it adds both.
void BuildShowcase(engine::Engine& engine, Showcase which) {
  engine::World& world = engine.world();
  BuildFight(world);
  SceneObject& canvas = MakeCanvas(world);
  if (which == Showcase::Fight) BuildHud(world, canvas);
  else BuildCards(world, canvas);
  // Has to come after the widgets exist and before the damage numbers: a number placed earlier
  // would get its world position under a canvas that is not fitted yet.
  engine.Step();
  if (which == Showcase::Fight) AddDamageNumbers(world, canvas);
}

}  // namespace frontend_test
