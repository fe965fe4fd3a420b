/*
 * Tints a sprite towards a colour and back at each call of Hurt, in real seconds, so slowed or
 * stopped game time does not hold it up.
 */
#include "game/ui/crystal_hurt.h"

#include "game/settings/game_settings.h"

namespace game {

void CrystalHurt::Describe(engine::FieldVisitor& v) {
  static constexpr engine::NumberRange kSeconds{0.01, 5};
  v.Field("hurtColour", hurtColour);
  v.Field("riseSeconds", riseSeconds, kSeconds);
  v.Field("settleSeconds", settleSeconds, kSeconds);
  v.NeedsComponent<engine::SpriteRenderer>();
}

void CrystalHurt::Start() {
  // Taken once, not at each hit: a hit during a glow would otherwise make the tinted colour the
  // resting one.
  if (const auto* sprite = object().GetComponent<engine::SpriteRenderer>()) restColour = sprite->color;
}

void CrystalHurt::Hurt() { StartSequence(Glow()); }

engine::Sequence CrystalHurt::Glow() {
  auto* sprite = object().GetComponent<engine::SpriteRenderer>();
  if (!sprite) co_return;
  engine::TweenSystem& tweens = engine().tweens();
  // A FlashShare of 0.5 would stop the glow halfway to hurtColour.
  tweens.Colour(*sprite, engine::Color::Lerp(restColour, hurtColour, GameSettings::FlashShare(engine().settings())), riseSeconds).Unscaled();
  co_await engine::WaitRealSeconds(riseSeconds);
  tweens.Colour(*sprite, restColour, settleSeconds).Unscaled();
}

}  // namespace game
