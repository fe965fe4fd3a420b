/*
 * Builds a hint label under either control setting, lets one engine step run and compares the text
 * and font size that result.
 */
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
    label.fontSize = 26;
    auto& touchHint = hint.AddComponent<TouchHint>();
    touchHint.touchText = "Tap";
    touchHint.touchFontSize = 36;
    engine.Step();
    // The cast gives "36", where to_string of the float would give "36.000000".
    return label.text + " " + std::to_string(static_cast<int>(label.fontSize));
  }
};

TEST_F(TouchHintScene, TheLabelSpeaksOfTouchOnlyWithTheTouchControls) {
  EXPECT_EQ(ShownWith(true), "Tap 36");
  EXPECT_EQ(ShownWith(false), "Mouse or keys 26");
}

}  // namespace
}  // namespace game
