/*
 * Animates values of objects and components over time. Add reads the current value as the start
 * and appends a tween, the Builder it returns adjusts that entry by index, and Advance writes the
 * eased value and drops a tween once it has finished or its target is gone. Values travel as four
 * floats, with single numbers in lane 0. A Builder's index survives the list growing but not the
 * compaction in Advance, so it is for use right after the tween is made.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/tween/color_target.h"
#include "engine/ui/panel_alpha.h"

namespace engine {
namespace {
ColorTarget* AsColorTarget(Component* component) { return dynamic_cast<ColorTarget*>(component); }
}  // namespace

// Fills all four lanes, so lane 0 is right for single-number properties.
TweenSystem::Builder& TweenSystem::Builder::From(float value) { return From(Color{value, value, value, value}); }

TweenSystem::Builder& TweenSystem::Builder::From(Vec3 value) { return From(Color{value.x, value.y, value.z, 0}); }

// Turns the tween round: the value held now becomes the end, replacing the one given to Add, and
// the argument becomes the start. With alpha at 1, Fade(panel, 0, 1).From(0.2f) runs from 0.2 to
// 1. Read has to come before Write, which puts the start in place at once.
TweenSystem::Builder& TweenSystem::Builder::From(Color value) {
  Tween& tween = system_.tweens_[index_];
  std::array<float, 4> start{value.r, value.g, value.b, value.a};
  std::array<float, 4> current{};
  if (!Read(tween, current)) return *this;
  tween.to = current;
  tween.from = start;
  Write(tween, start);
  return *this;
}

TweenSystem::Builder& TweenSystem::Builder::Unscaled() {
  system_.tweens_[index_].unscaled = true;
  return *this;
}

TweenSystem::Builder& TweenSystem::Builder::SetEase(Ease ease) {
  system_.tweens_[index_].ease = ease;
  return *this;
}

TweenSystem::Builder TweenSystem::Add(SceneObject& object, Component* component, Property property,
                                      std::array<float, 4> to, float duration) {
  Tween tween;
  tween.object = object.ref();
  if (component) tween.component = ComponentRefBase(object.ref(), component);
  tween.property = property;
  tween.to = to;
  tween.duration = duration;
  // The start is fixed here, not at the first Advance. If the read fails, the tween is still
  // added, and Advance drops it when Write fails too.
  Read(tween, tween.from);
  tweens_.push_back(tween);
  return Builder(*this, tweens_.size() - 1);
}

TweenSystem::Builder TweenSystem::Move(SceneObject& target, Vec3 to, float duration) {
  return Add(target, nullptr, Property::Position, {to.x, to.y, to.z, 0}, duration);
}

TweenSystem::Builder TweenSystem::MoveX(SceneObject& target, float to, float duration) {
  return Add(target, nullptr, Property::PositionX, {to, 0, 0, 0}, duration);
}

TweenSystem::Builder TweenSystem::MoveY(SceneObject& target, float to, float duration) {
  return Add(target, nullptr, Property::PositionY, {to, 0, 0, 0}, duration);
}

TweenSystem::Builder TweenSystem::MoveZ(SceneObject& target, float to, float duration) {
  return Add(target, nullptr, Property::PositionZ, {to, 0, 0, 0}, duration);
}

TweenSystem::Builder TweenSystem::Scale(SceneObject& target, float to, float duration) {
  return Add(target, nullptr, Property::Scale, {to, 0, 0, 0}, duration);
}

TweenSystem::Builder TweenSystem::Fade(PanelAlpha& target, float to, float duration) {
  return Add(target.object(), &target, Property::Alpha, {to, 0, 0, 0}, duration);
}

TweenSystem::Builder TweenSystem::Colour(Component& target, Color to, float duration) {
  return Add(target.object(), &target, Property::Colour, {to.r, to.g, to.b, to.a}, duration);
}

bool TweenSystem::Read(const Tween& tween, std::array<float, 4>& value) {
  SceneObject* object = tween.object.get();
  if (!object) return false;
  switch (tween.property) {
    case Property::Position: {
      Vec3 p = object->position();
      value = {p.x, p.y, p.z, 0};
      return true;
    }
    case Property::PositionX: value[0] = object->position().x; return true;
    case Property::PositionY: value[0] = object->position().y; return true;
    case Property::PositionZ: value[0] = object->position().z; return true;
    // Only x is read while Write sets all three axes, so an object scaled (2, 1, 1) starts as (2,
    // 2, 2).
    case Property::Scale: value[0] = object->localScale().x; return true;
    case Property::Alpha: {
      // The static_cast relies on Alpha tweens being made by Fade, which passes a PanelAlpha.
      auto* panel = static_cast<PanelAlpha*>(tween.component.getBase());
      if (!panel) return false;
      value[0] = panel->alpha;
      return true;
    }
    case Property::Colour: {
      ColorTarget* target = AsColorTarget(tween.component.getBase());
      if (!target) return false;
      Color c = target->GetColor();
      value = {c.r, c.g, c.b, c.a};
      return true;
    }
  }
  return false;
}

bool TweenSystem::Write(const Tween& tween, const std::array<float, 4>& value) {
  SceneObject* object = tween.object.get();
  if (!object) return false;
  switch (tween.property) {
    case Property::Position: object->SetPosition({value[0], value[1], value[2]}); return true;
    case Property::PositionX: {
      // y and z are read afresh on each write, so MoveX and MoveY tweens on one object can run
      // together.
      Vec3 p = object->position();
      object->SetPosition({value[0], p.y, p.z});
      return true;
    }
    case Property::PositionY: {
      Vec3 p = object->position();
      object->SetPosition({p.x, value[0], p.z});
      return true;
    }
    case Property::PositionZ: {
      Vec3 p = object->position();
      object->SetPosition({p.x, p.y, value[0]});
      return true;
    }
    case Property::Scale: object->SetLocalScale({value[0], value[0], value[0]}); return true;
    case Property::Alpha: {
      auto* panel = static_cast<PanelAlpha*>(tween.component.getBase());
      if (!panel) return false;
      panel->alpha = value[0];
      return true;
    }
    case Property::Colour: {
      ColorTarget* target = AsColorTarget(tween.component.getBase());
      if (!target) return false;
      target->SetColor({value[0], value[1], value[2], value[3]});
      return true;
    }
  }
  return false;
}

float TweenSystem::Apply(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutQuad: break;
  }
  return 1 - (1 - t) * (1 - t);
}

void TweenSystem::Advance(float dt, float unscaledDt) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& tween = tweens_[i];
    tween.elapsed += tween.unscaled ? unscaledDt : dt;
    // A duration of 0 or less counts as finished, which avoids the division and lands on the end
    // value in one step.
    float t = tween.duration > 0 ? std::min(tween.elapsed / tween.duration, 1.0f) : 1.0f;
    float k = Apply(tween.ease, t);
    std::array<float, 4> value;
    // From 2 to 6 with OutQuad, a quarter of the way through, k is 0.4375 and the value 3.75.
    for (int lane = 0; lane < 4; ++lane) value[lane] = tween.from[lane] + (tween.to[lane] - tween.from[lane]) * k;
    bool alive = Write(tween, value);
    // Tested after the write, so a finishing tween leaves its end value: t is capped at 1, where
    // each ease gives 1.
    if (!alive || t >= 1.0f) continue;
    if (kept != i) tweens_[kept] = tween;  // kept in place needs no copy
    ++kept;
  }
  tweens_.resize(kept);
}

}  // namespace engine
