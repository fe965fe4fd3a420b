/*
 * Keeps a small panel above or below one target and mirrors the target's two stack counts as
 * pooled icons. SetFollow ties the panel to a target; from then on Update moves it and brings both
 * icons in step each frame, and a changed number starts the pulse. Hide cuts the tie first, so
 * that Update idles while the panel fades, and only then clears the panel and returns it to the
 * pool.
 */
#include "game/enemies/status_display.h"

#include <charconv>
#include <string_view>

#include "engine/core/contract.h"
#include "engine/engine.h"
#include "engine/ui/text_label.h"
#include "game/core/object_pool.h"
#include "game/enemies/afflicted.h"

namespace game {

void StatusDisplay::Describe(engine::FieldVisitor& v) {
  v.Field("offset", offset);
  v.Field("restScale", restScale, engine::NumberRange{0, 1});
  v.Field("pulseFromScale", pulseFromScale, engine::NumberRange{0, 1});
  v.Field("iceShowObj", iceShowObj);
  v.Field("fireShowObj", fireShowObj);
  v.Field("follow", follow);
  v.Field("iceShow", iceShow);
  v.Field("fireShow", fireShow);
  v.NeedsTemplate("iceShowObj", iceShowObj, "the frost icon");
  v.NeedsTemplate("fireShowObj", fireShowObj, "the burning icon");
  v.NeedsComponent<engine::PanelAlpha>();
  v.NeedsSingleton<ObjectPool>();
}

void StatusDisplay::Update() {
  Afflicted* followed = Followed();
  if (!followed) return;  // idle in the pool, or fading out
  object().SetPosition(followed->object().position() + offset);
  // The link runs both ways: a target whose `stateShow` names another display, or none, has let go
  // of this one, which is then destroyed instead of pooled.
  if (followed->stateShow != object().ref()) object().world().Destroy(object());
  AddFireShow();
  AddIceShow();
}

void StatusDisplay::SetFollow(Afflicted& target) {
  follow = target.object().ref();
  // Stored beside `follow` so that Followed needs no component lookup each frame.
  owner = engine::Ref<Afflicted>(&target);
}

void StatusDisplay::AddFireShow() {
  if (Afflicted* followed = Followed()) KeepIcon(fireShow, fireHome, fireShowObj, followed->fireNum);
}

void StatusDisplay::AddIceShow() {
  if (Afflicted* followed = Followed()) KeepIcon(iceShow, iceHome, iceShowObj, followed->iceNum);
}

// Icons come from the pool and go back to it, so that showing them allocates nothing.
void StatusDisplay::KeepIcon(engine::ObjectRef& icon, engine::ObjectRef& home, const engine::TemplateRef& iconTemplate,
                             std::int32_t count) {
  // An icon that was switched off elsewhere is no longer this panel's to show; forgetting it lets
  // the next lines take a new one.
  if (icon && !icon->activeSelf()) icon = {};
  if (!icon && count != 0) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(iconTemplate, "no status icon template")) return;
    engine::SceneObject& copy = pool->GetObject(*iconTemplate);
    // The parent must be noted before SetParent, which replaces it with this panel; RemoveIcon
    // needs it to put the icon back.
    home = copy.parent() ? copy.parent()->ref() : engine::ObjectRef();
    copy.SetParent(&object(), false);
    copy.SetLocalPosition({});
    copy.SetLocalRotation(0);
    icon = copy.ref();
  }
  if (!icon) return;  // no stacks, no icon
  if (auto* label = icon->GetComponentInChildren<engine::TextLabel>(true)) {
    // The longest 32-bit count, -2147483648, takes 11 characters. to_chars writes no terminator,
    // so the length comes from `written.ptr`.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, count);
    const std::string_view shown(digits, static_cast<std::size_t>(written.ptr - digits));
    // Comparing the text first means that an unchanged count neither rewrites the label nor
    // restarts the pulse every frame.
    if (label->text != shown) {
      label->text = shown;
      StartSequence(scale());
    }
  }
  if (count <= 0) RemoveIcon(icon, home);
}

// The first tween runs from `pulseFromScale` to the scale the panel has now: at rest, with the
// defaults, from 0.036 to 0.022. A pulse that begins during another may read a scale in between,
// so the second tween settles on `restScale`.
engine::Sequence StatusDisplay::scale() {
  engine::TweenSystem& tweens = engine().tweens();
  if (engine::PanelAlpha* alpha = Panel()) tweens.Fade(*alpha, 1, kPulseSeconds);
  tweens.Scale(object(), object().localScale().x, kPulseSeconds).From(pulseFromScale);
  co_await engine::WaitSeconds(kPulseSeconds);
  tweens.Scale(object(), restScale, kPulseSettleSeconds);
}

engine::Sequence StatusDisplay::Hide() {
  const engine::ObjectRef self = object().ref();
  // The icons move to locals and the members are cleared before the wait, so Update finds no
  // target and leaves the fading icons alone.
  engine::ObjectRef shown[] = {fireShow, iceShow};
  iceShow = {};
  fireShow = {};
  follow = {};
  owner = {};
  engine::TweenSystem& tweens = engine().tweens();
  if (engine::PanelAlpha* alpha = Panel()) tweens.Fade(*alpha, 0, kHideSeconds);
  co_await engine::WaitSeconds(kHideSeconds);

  if (!self) co_return;  // destroyed meanwhile (a scene change)
  // The icons leave before the loop below, which destroys whatever children remain and would
  // otherwise take pooled icons with it.
  RemoveIcon(shown[0], fireHome);
  RemoveIcon(shown[1], iceHome);
  for (engine::SceneObject* child : object().children()) object().world().Destroy(*child);
  // The next user gets the panel at rest scale and fully transparent; its first pulse fades it in.
  object().SetLocalScale({restScale, restScale, restScale});
  if (engine::PanelAlpha* alpha = Panel()) alpha->alpha = 0;
  if (ObjectPool* pool = ObjectPool::Instance(); SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) pool->PushObject(object());
}

// Back among the pool's idle copies, where it came from.
void StatusDisplay::RemoveIcon(engine::ObjectRef& icon, const engine::ObjectRef& home) {
  if (!icon) return;
  ObjectPool* pool = ObjectPool::Instance();
  if (SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) {
    pool->PushObject(*icon);
    // Only an icon that still exists and was switched off is moved back under its old parent; with
    // no recorded home it becomes a root.
    if (icon && !icon->activeSelf()) icon->SetParent(home ? home.get() : nullptr, false);
  } else {
    object().world().Destroy(*icon);
  }
  icon = {};
}

Afflicted* StatusDisplay::Followed() {
  if (!follow) return nullptr;
  // `follow` is a described field and can change without SetFollow, so the stored component is
  // looked up again whenever it belongs to another object.
  if (owner.object() != follow) owner = engine::Ref<Afflicted>(follow->GetComponent<Afflicted>());
  return owner.get();
}

engine::PanelAlpha* StatusDisplay::Panel() {
  if (!panel) panel = engine::Ref<engine::PanelAlpha>(object().GetComponent<engine::PanelAlpha>());
  return panel.get();
}

}  // namespace game
