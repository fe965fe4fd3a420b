#include "game/enemies/damage_number.h"

#include "engine/ui/text_label.h"
#include "game/core/fixed_text.h"
#include "game/core/object_pool.h"

namespace game {

void 伤害数字::Describe(engine::FieldVisitor& v) { v.Field("maxShown", maxShown, engine::NumberRange{0, 1 << 20}); }

void 伤害数字::OnEnable() {
  ++takes;
  ++shown;
  StartSequence(destroy());
}

void 伤害数字::OnDisable() { --shown; }

engine::Sequence 伤害数字::Show(float damage) {
  const std::uint32_t take = takes;
  const engine::ObjectRef self = object().ref();
  engine::TweenSystem& tweens = engine::Engine::Current().tweens();
  if (auto* label = object().GetComponent<engine::TextLabel>()) label->text = FixedText(damage, 1);
  tweens.Scale(object(), kDisplayScale, kPopSeconds);
  co_await engine::WaitSeconds(kHoldSeconds);

  if (!self) co_return;
  tweens.Scale(object(), 0, kShrinkSeconds);
  co_await engine::WaitSeconds(kShrinkSeconds);

  if (self) ReturnIfStill(take);
}

engine::Sequence 伤害数字::destroy() {
  const std::uint32_t take = takes;
  co_await engine::WaitSeconds(kFallbackReturnSeconds);
  ReturnIfStill(take);
}

void 伤害数字::ReturnIfStill(std::uint32_t take) {
  if (take != takes || !object().activeSelf()) return;
  if (ObjectPool* pool = ObjectPool::Instance()) pool->PushObject(object());
}

}  // namespace game
