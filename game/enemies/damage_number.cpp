#include "game/enemies/damage_number.h"

#include <algorithm>
#include <cmath>

#include "engine/core/contract.h"
#include "engine/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/text_label.h"
#include "game/core/fixed_text.h"
#include "game/core/object_pool.h"
#include "game/settings/game_settings.h"

namespace game {

void 伤害数字::Describe(engine::FieldVisitor& v) {
  v.Field("maxShown", maxShown, engine::NumberRange{0, 1 << 20});
  v.Field("elementMarks", elementMarks);
  v.Field("colourBlindColours", colourBlindColours);
  v.Field("mergeSeconds", mergeSeconds, engine::NumberRange{0, 10});
  v.Field("crowdRadius", crowdRadius, engine::NumberRange{0, 100});
  v.Field("crowdLimit", crowdLimit, engine::NumberRange{0, 1 << 20});
  v.NeedsListSize("elementMarks", elementMarks.size(), kElementCount);
  v.NeedsListSize("colourBlindColours", colourBlindColours.size(), kElementCount);
  v.NeedsSingleton<ObjectPool>();
}

std::size_t 伤害数字::ElementOf(DamageSource source) {
  switch (source) {
    case DamageSource::Thunder: return 0;
    case DamageSource::Halo: return 1;
    case DamageSource::BlackHole: return 2;
    case DamageSource::Burning: return 3;
    case DamageSource::FrostShard: return 4;
    default: return kElementCount;
  }
}

std::string 伤害数字::Figure(double damage) {
  const double tenths = std::round(damage * 10) / 10;
  const bool keepsDecimal = std::fabs(tenths) < 10 && tenths != std::floor(tenths);
  return FixedText(damage, keepsDecimal ? 1 : 0);
}

namespace {
// The numbers enabled in a scene right now, kept in its world: how many, and which (for the
// crowding test).
struct ShownDamageNumbers {
  std::int32_t count = 0;
  std::vector<伤害数字*> live;
};
}  // namespace

bool 伤害数字::RoomFor(const 伤害数字& prefab) {
  // The template belongs to the world its copies are shown in.
  const auto* shown = prefab.object().world().context().Find<ShownDamageNumbers>();
  return prefab.maxShown <= 0 || !shown || shown->count < prefab.maxShown;
}

bool 伤害数字::RoomAt(const 伤害数字& prefab, engine::Vec3 at) {
  const auto* shown = prefab.object().world().context().Find<ShownDamageNumbers>();
  if (!shown || prefab.crowdLimit <= 0 || prefab.crowdRadius <= 0) return true;
  const float reach = prefab.crowdRadius * prefab.crowdRadius;
  std::int32_t near = 0;
  for (const 伤害数字* number : shown->live) {
    const engine::Vec3 d = number->object().position() - at;
    if (d.x * d.x + d.y * d.y < reach && ++near >= prefab.crowdLimit) return false;
  }
  return true;
}

void 伤害数字::Style(DamageSource source, engine::Color color) {
  element = ElementOf(source);
  mark.clear();
  if (element < elementMarks.size()) mark = elementMarks[element];
  if (element < colourBlindColours.size() && GameSettings::ColourBlindPalette(engine().settings())) color = colourBlindColours[element];
  if (auto* label = object().GetComponent<engine::TextLabel>()) label->color = color;
}

void 伤害数字::OnEnable() {
  ++takes;
  ShownDamageNumbers& shown = object().world().context().Get<ShownDamageNumbers>();
  ++shown.count;
  shown.live.push_back(this);
  total = 0;
  element = kElementCount;
  lastHitAt = engine().time().time();
  holdUntil = lastHitAt + kHoldSeconds;
  StartSequence(destroy());
}

void 伤害数字::OnDisable() {
  --object().world().context().Get<ShownDamageNumbers>().count;
  Forget();
}

void 伤害数字::Forget() {
  std::vector<伤害数字*>& live = object().world().context().Get<ShownDamageNumbers>().live;
  if (auto at = std::find(live.begin(), live.end(), this); at != live.end()) {
    *at = live.back();
    live.pop_back();
  }
}

void 伤害数字::WriteText() {
  auto* label = object().GetComponent<engine::TextLabel>();
  if (!label) return;
  label->text = mark;
  if (!mark.empty()) label->text += ' ';
  label->text += Figure(total);
}

bool 伤害数字::Absorb(std::uint32_t take, DamageSource source, float damage) {
  const double now = engine().time().time();
  if (take != takes || !object().activeSelf() || ElementOf(source) != element) return false;
  if (now - lastHitAt >= mergeSeconds) return false;
  total += damage;
  WriteText();
  lastHitAt = now;
  holdUntil = now + kHoldSeconds;
  engine().tweens().Scale(object(), kDisplayScale, kPopSeconds);
  return true;
}

engine::Sequence 伤害数字::Show(float damage) {
  const std::uint32_t take = takes;
  const engine::ObjectRef self = object().ref();
  engine::TweenSystem& tweens = engine().tweens();
  total = damage;
  holdUntil = engine().time().time() + kHoldSeconds;
  WriteText();
  tweens.Scale(object(), kDisplayScale, kPopSeconds);
  // A hit absorbed while it holds or shrinks moves the end of its hold on: it holds again.
  for (;;) {
    while (engine().time().time() < holdUntil) {
      co_await engine::WaitSeconds(holdUntil - engine().time().time());
      if (!self || take != takes) co_return;
    }
    tweens.Scale(object(), 0, kShrinkSeconds);
    co_await engine::WaitSeconds(kShrinkSeconds);
    if (!self || take != takes) co_return;
    if (engine().time().time() >= holdUntil) break;
  }
  ReturnIfStill(take);
}

engine::Sequence 伤害数字::destroy() {
  const std::uint32_t take = takes;
  // The fallback comes as long after the last hit as after a single one.
  for (double at = lastHitAt + kFallbackReturnSeconds; engine().time().time() < at; at = lastHitAt + kFallbackReturnSeconds) {
    co_await engine::WaitSeconds(at - engine().time().time());
    if (take != takes) co_return;
  }
  ReturnIfStill(take);
}

void 伤害数字::ReturnIfStill(std::uint32_t take) {
  if (take != takes || !object().activeSelf()) return;
  if (ObjectPool* pool = ObjectPool::Instance(); SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) pool->PushObject(object());
}

}  // namespace game
