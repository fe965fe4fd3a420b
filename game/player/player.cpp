#include "game/player/player.h"

#include "engine/scene/path_lookup.h"

namespace game {

void Player::Describe(engine::FieldVisitor& v) {
  v.Field("moveJoy", moveJoy);
  v.Field("isMobile", isMobile);
  v.Field("speed", speed);
  v.Field("rb", rb);
  v.Field("coll", coll);
  v.Field("jumpAud", jumpAud);
  v.Field("moveAud", moveAud);
  v.Field("isPlay", isPlay);
  v.Field("score", score);
  v.Field("isEngineer", isEngineer);
  v.Field("isGambler", isGambler);
  v.NeedsComponent<engine::RigidBody>();
  v.LooksUp(kJumpCue);
  v.LooksUp(kMoveCue);
  v.LooksUp(kMoveJoystick);
}

void Player::Start() {
  // What the scene data sets stays; the rest is found.
  if (!rb) rb = object().GetComponent<engine::RigidBody>();
  if (!coll) coll = object().GetComponent<engine::TriggerCollider>();
  if (!jumpAud) jumpAud = engine::FindAtPath(kJumpCue, *this);
  if (!moveAud) moveAud = engine::FindAtPath(kMoveCue, *this);
  if (!moveJoy) moveJoy = engine::FindAtPath(kMoveJoystick, *this);
}

void Player::Update() { Movement(); }

void Player::Movement() {
  const MoveInput input = ReadInput();
  if (rb) rb->velocity = engine::Vec2{input.h * speed, input.v * speed};
  UpdateFootsteps(input.h != 0 || input.v != 0);
  Face(input.facing);
}

Player::MoveInput Player::ReadInput() const {
  const engine::Vec2 stick = moveJoy ? moveJoy->value() : engine::Vec2{};
  // A gamepad's left stick drives the move joystick, hidden or not: pushed, it moves the
  // character in mouse-and-keyboard play too.
  if (isMobile || stick != engine::Vec2{}) return {stick.x, stick.y, stick.x};
  const engine::InputState& in = engine().input();
  return {in.GetAxis("Horizontal"), in.GetAxis("Vertical"), in.GetAxisRaw("Horizontal")};
}

void Player::UpdateFootsteps(bool moving) {
  if (moving == isPlay) return;
  isPlay = moving;
  if (!moveAud) return;  // found by its path, which reports a miss
  if (moving) {
    moveAud->Play();
  } else {
    moveAud->Stop();
  }
}

// The character's art faces left at scale (1, 1, 1).
void Player::Face(float facing) {
  if (facing < 0) object().SetLocalScale({1, 1, 1});
  if (facing > 0) object().SetLocalScale({-1, 1, 1});
}

}  // namespace game
