#pragma once
// The feel of a hit: a short freeze of the whole game (hit pause), a jitter of the main camera
// and a jitter of one scene object. Every request carries its own duration and strength; one
// shake runs at a time across both kinds, and a request made meanwhile is dropped. The player's
// screen shake setting (full, a third, off) scales how far shakes move, nothing else. An object
// shake moves only where the object's sprites are drawn, never the object itself, so what it
// hits and where it walks do not depend on the setting.

#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/singleton.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class AttackSense : public engine::Behaviour {
  ENGINE_COMPONENT(AttackSense)
 public:
  // Hit pauses count in sixtieths of a real second.
  static constexpr float kPauseTicksPerSecond = 60;

  // A camera shake or an object shake is running.
  bool isShake = false;

  static AttackSense* Instance() { return engine::Instance<AttackSense>(); }

  void Describe(engine::FieldVisitor& v) override;

  // Time scale 0 for `duration` sixtieths of a real second, then 1.
  void HitPause(std::int32_t duration);
  void CameraShake(float duration, float strength);
  void ObjShake(float duration, float strength, engine::SceneObject& obj);

 private:
  // What a shake moves: the camera's position, or the drawn place of an object's sprites.
  enum class Shaken { Camera, Drawing };

  engine::Sequence Pause(std::int32_t duration);
  // Pins `target` (or its drawing) to where it was plus a fresh random offset every frame for
  // `duration` scaled seconds, then puts it back. Ends early if `target` is destroyed.
  engine::Sequence Shake(float duration, float strength, engine::ObjectRef target, Shaken shaken);
  static void Displace(engine::SceneObject& target, Shaken shaken, engine::Vec3 start, engine::Vec3 offset);
  // Every sprite of the object and of its children is drawn `offset` away.
  static void OffsetDrawing(engine::SceneObject& object, engine::Vec2 offset);
};

}  // namespace game
