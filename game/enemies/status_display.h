#pragma once
// The small panel that floats with an enemy or the boss and shows a burn icon and a frost icon
// with their stack counts. Icons are taken from the pool as the counts become non-zero and given
// back as they drop to zero; a changed count pulses the panel into view. `EnemyState` floats above an
// enemy, `BossState` below the boss; everything else is this class.

#include <cstdint>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/ui/panel_alpha.h"

namespace game {

class Afflicted;

class StatusDisplay : public engine::Behaviour {
 public:
  // How requirements on a template name either kind of display.
  static constexpr std::string_view kTypeName = "EnemyState or BossState";

  static constexpr float kPulseSeconds = 0.2f;
  static constexpr float kPulseSettleSeconds = 0.1f;
  static constexpr float kHideSeconds = 0.3f;

  // Where the display floats, relative to the followed object; its resting scale, and the scale
  // a pulse starts from.
  engine::Vec3 offset{0, 0, 0};
  float restScale = 0.022f;
  float pulseFromScale = 0.036f;
  engine::TemplateRef iceShowObj;
  engine::TemplateRef fireShowObj;
  // The enemy or boss this display floats with; cleared by `Hide`.
  engine::ObjectRef follow;
  engine::ObjectRef iceShow;
  engine::ObjectRef fireShow;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  void SetFollow(Afflicted& owner);
  void AddFireShow();
  void AddIceShow();
  // The pulse that brings the display into view, run on the display.
  engine::Sequence scale();
  // Fade out, remove the icons, back to the pool. Run it on the owner's behaviour.
  engine::Sequence Hide();

 private:
  Afflicted* Followed();
  // Keeps one icon in step with one count.
  void KeepIcon(engine::ObjectRef& icon, engine::ObjectRef& home, const engine::TemplateRef& iconTemplate, std::int32_t count);
  // Gives an icon back to the pool.
  void RemoveIcon(engine::ObjectRef& icon, const engine::ObjectRef& home);
  engine::PanelAlpha* Panel();

  engine::Ref<Afflicted> owner;
  // Where the pool keeps each icon while it is idle.
  engine::ObjectRef fireHome;
  engine::ObjectRef iceHome;
  engine::Ref<engine::PanelAlpha> panel;
};

}  // namespace game
