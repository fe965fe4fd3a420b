#include "soak/sweeping_fighter.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "game/enemies/enemy.h"
#include "game/progression/crystal_base.h"

namespace soak {
namespace {

// One sweep round the view takes this many frames; the reload key is tapped this often.
constexpr int kSweepFrames = 240;
constexpr int kReloadFrames = 150;
// The aim circles this share of the view's smaller side around its centre.
constexpr float kSweepRadiusShare = 0.35f;
constexpr float kTurn = 6.2831853f;
// The first card of a level-up is taken this often.
constexpr int kCardFrames = 30;

// The nearest live enemy to `from`, if any.
std::optional<engine::Vec2> NearestEnemy(const engine::World& world, engine::Vec2 from) {
  std::optional<engine::Vec2> nearest;
  float best = 0;
  auto visit = [&](const engine::SceneObject& object, const auto& self) -> void {
    if (!object.activeInHierarchy()) return;
    if (object.GetComponent<game::Enemy>()) {
      const engine::Vec2 at = object.position().xy();
      const float distance = (at - from).Length();
      if (!nearest || distance < best) nearest = at, best = distance;
    }
    for (const engine::SceneObject* child : object.children()) self(*child, self);
  };
  for (const engine::SceneObject* root : world.roots()) visit(*root, visit);
  return nearest;
}

}  // namespace

void SweepingFighter::BeginRun(std::uint64_t seed) {
  random_.Seed(seed);
  frame_ = 0;
}

void SweepingFighter::Think(engine::Engine& engine) {
  engine::InputState& input = engine.input();
  const engine::Vec2 view = engine.viewport();
  if (frame_ == 0) input.PushMouseButton(0, true);
  const float angle = kTurn * static_cast<float>(frame_ % kSweepFrames) / kSweepFrames + random_.Range(-0.2f, 0.2f);
  const float radius = kSweepRadiusShare * std::min(view.x, view.y);
  engine::Vec2 aim{view.x / 2 + radius * std::cos(angle), view.y / 2 + radius * std::sin(angle)};
  if (const engine::Camera* camera = engine::Camera::main(engine::Engine::Current().world()))
    if (auto enemy = NearestEnemy(engine.world(), camera->object().position().xy()))
      aim = camera->WorldToScreen({enemy->x, enemy->y, 0}, view);
  input.PushMouseScreen(aim);
  const engine::Key card = input.bindings().KeyFor(engine::InputAction::Card1);
  if (frame_ % kCardFrames == 0) input.PushKey(card, true);
  if (frame_ % kCardFrames == 1) input.PushKey(card, false);
  if (frame_ % kReloadFrames == 0) input.PushKey(input.bindings().KeyFor(engine::InputAction::Reload), true);
  if (frame_ % kReloadFrames == 1) input.PushKey(input.bindings().KeyFor(engine::InputAction::Reload), false);
  ++frame_;
}

bool SweepingFighter::RunOver(engine::Engine& engine) {
  const game::炮塔槽* base = engine.world().FindBehaviour<game::炮塔槽>();
  return base && base->isOver;
}

}  // namespace soak
