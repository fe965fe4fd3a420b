/*
 * Turns hit feedback into sequences that run across frames: one stops and restores the time scale,
 * the other jitters a target and puts it back. Both kinds of shake share one sequence and the
 * isShake flag, which turns away new requests until the running shake ends; pauses ignore that
 * flag.
 */
#include "game/core/attack_sense.h"

#include "engine/camera/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/settings/game_settings.h"

namespace game {

void AttackSense::Describe(engine::FieldVisitor& v) {
  v.Field("isShake", isShake);
  v.Operation("HitPause", engine::ArgKind::Int, [&](const engine::OperationArgument& a) { HitPause(a.integer()); });
}

void AttackSense::HitPause(std::int32_t duration) { StartSequence(Pause(duration)); }

void AttackSense::CameraShake(float duration, float strength) {
  if (isShake) return;
  if (engine::Camera* camera = engine::Camera::main(object().world())) StartSequence(Shake(duration, strength, camera->object().ref(), Shaken::Camera));
}

void AttackSense::ObjShake(float duration, float strength, engine::SceneObject& obj) {
  if (isShake) return;
  StartSequence(Shake(duration, strength, obj.ref(), Shaken::Drawing));
}

engine::Sequence AttackSense::Pause(std::int32_t duration) {
  engine().time().SetTimeScale(0);
  // The wait counts real time because scaled time stands still at scale 0; a duration of 6 lasts
  // 0.1 s.
  co_await engine::WaitRealSeconds(static_cast<float>(duration) / kPauseTicksPerSecond);
  engine().time().SetTimeScale(1);
}

engine::Sequence AttackSense::Shake(float duration, float strength, engine::ObjectRef target, Shaken shaken) {
  isShake = true;
  // The setting scales only how far it moves: the shake lasts as long and draws the same numbers.
  strength *= GameSettings::ShakeFactor(engine().settings());
  const engine::Vec3 start = target->position();
  engine::Random& random = engine().random();
  while (duration > 0) {
    // Each offset is added to the saved start, not the current position, so the jitter cannot
    // drift.
    Displace(*target, shaken, start, random.InsideUnitSphere() * strength);
    duration -= engine().time().dt();
    co_await engine::NextFrame();
    // The target may be destroyed while the sequence is suspended, so it is tested before being
    // touched again; the flag is still cleared below.
    if (!target) break;
  }
  if (target) Displace(*target, shaken, start, {});
  isShake = false;
}

void AttackSense::Displace(engine::SceneObject& target, Shaken shaken, engine::Vec3 start, engine::Vec3 offset) {
  // Only a camera shake uses `start`; sprites take the bare offset, so zero restores them.
  if (shaken == Shaken::Camera) target.SetPosition(start + offset);
  else OffsetDrawing(target, offset.xy());
}

void AttackSense::OffsetDrawing(engine::SceneObject& object, engine::Vec2 offset) {
  for (const auto& component : object.components())
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(component.get())) sprite->drawOffset = offset;
  for (engine::SceneObject* child : object.children()) OffsetDrawing(*child, offset);
}
}  // namespace game
