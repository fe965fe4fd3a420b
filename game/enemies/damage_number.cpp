/*
 * Carries one pooled damage number through its life. RoomFor tells whether another may appear,
 * OnEnable counts the number in and starts the fallback return, Style picks mark and colour, and
 * Show then writes the text and animates it. Show and destroy both end in ReturnIfStill, where the
 * shared take counter lets only the first of them return the number.
 */
#include "game/enemies/damage_number.h"

#include "engine/core/contract.h"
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
  v.NeedsListSize("elementMarks", elementMarks.size(), kElementCount);
  v.NeedsListSize("colourBlindColours", colourBlindColours.size(), kElementCount);
  v.NeedsSingleton<ObjectPool>();
}

// The result indexes both element lists. For a plain source it is one past the last element, so
// the size checks in Style leave mark and colour alone.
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

void 伤害数字::Style(DamageSource source, engine::Color color) {
  const std::size_t element = ElementOf(source);
  // A pooled number still holds the mark of its previous hit.
  mark.clear();
  if (element < elementMarks.size()) mark = elementMarks[element];
  if (element < colourBlindColours.size() && GameSettings::ColourBlindPalette(engine().settings())) color = colourBlindColours[element];
  if (auto* label = object().GetComponent<engine::TextLabel>()) label->color = color;
}

namespace {
// Numbers enabled in a scene right now, kept in its world.
struct ShownDamageNumbers {
  std::int32_t count = 0;
};
}  // namespace

// With maxShown 40, a 39th shown number leaves room for one more and a 40th leaves none. A limit
// of 0, or a world that has counted no number yet, always has room.
bool 伤害数字::RoomFor(const 伤害数字& prefab) {
  // The template belongs to the world its copies are shown in.
  const auto* shown = prefab.object().world().context().Find<ShownDamageNumbers>();
  return prefab.maxShown <= 0 || !shown || shown->count < prefab.maxShown;
}

void 伤害数字::OnEnable() {
  // Counted before destroy starts, because that sequence copies the counter to know its own take.
  ++takes;
  ++object().world().context().Get<ShownDamageNumbers>().count;
  StartSequence(destroy());
}

void 伤害数字::OnDisable() { --object().world().context().Get<ShownDamageNumbers>().count; }

engine::Sequence 伤害数字::Show(float damage) {
  const std::uint32_t take = takes;
  // Show runs on the caller's behaviour, so this number can be gone after a wait; the reference is
  // tested before any member is touched.
  const engine::ObjectRef self = object().ref();
  engine::TweenSystem& tweens = engine().tweens();
  if (auto* label = object().GetComponent<engine::TextLabel>()) {
    label->text = mark;
    if (!mark.empty()) label->text += ' ';
    label->text += FixedText(damage, 1);
  }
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
  // A sequence that began in take 4 finds the counter at 5 once the number has been reused, and
  // does nothing. An inactive number is already back.
  if (take != takes || !object().activeSelf()) return;
  if (ObjectPool* pool = ObjectPool::Instance(); SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) pool->PushObject(object());
}

}  // namespace game
