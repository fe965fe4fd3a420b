/*
 * Makes the engine's component types known to a registry, one Register call per type. The type
 * argument is the sole thing passed, so the type has to be complete here through its header. A new
 * engine component needs both its include and its line in this function before scene data can name
 * it through a registry filled here.
 */
#include "engine/data/engine_components.h"

#include "engine/audio/audio_cue.h"
#include "engine/camera/camera.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_switch.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fill_image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<AudioCue>();
  registry.Register<Camera>();
  registry.Register<SceneSwitch>();
  registry.Register<RigidBody>();
  registry.Register<TriggerCircle>();
  registry.Register<TriggerBox>();
  registry.Register<SpriteRenderer>();
  registry.Register<Animator>();
  registry.Register<Button>();
  registry.Register<Canvas>();
  registry.Register<FillImage>();
  registry.Register<Joystick>();
  registry.Register<PanelAlpha>();
  registry.Register<RectSize>();
  registry.Register<Slider>();
  registry.Register<TextLabel>();
}

}  // namespace engine
