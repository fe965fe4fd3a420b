#include <string>

#include "game/ui/touch_hint.h"
#include "engine/ui/text_label.h"
#include "run_scene.h"

namespace game {
namespace {

class TouchHintScene : public RunScene {
 protected:
  std::string ShownWith(bool touch) {
    engine.SetTouchControls(touch);
    engine::SceneObject& hint = world.CreateObject("Hint");
    auto& label = hint.AddComponent<engine::TextLabel>();
    label.text = "Mouse or keys";
    hint.AddComponent<TouchHint>().touchText = "Tap";
    engine.Step();
    return label.text;
  }
};

TEST_F(TouchHintScene, TheLabelSpeaksOfTouchOnlyWithTheTouchControls) {
  EXPECT_EQ(ShownWith(true), "Tap");
  EXPECT_EQ(ShownWith(false), "Mouse or keys");
}

}  // namespace
}  // namespace game
