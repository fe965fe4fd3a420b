#pragma once
// The bot's hands on the keyboard and the mouse. The bot says each frame what it holds, where
// the mouse is, and what it taps or clicks; Apply pushes into the input state only what changed,
// as a real keyboard and mouse would: a held key is pressed once, a tap or a click is down for
// one frame and up the next.

#include <bitset>
#include <optional>

#include "engine/input/input_state.h"
#include "engine/input/key.h"
#include "engine/math/vector.h"

namespace autoplay {

class BotHands {
 public:
  static constexpr int kLeftButton = 0;

  // What to hold from now on.
  void Hold(engine::Key key, bool held);
  void HoldButton(bool held);
  void PointAt(engine::Vec2 pixels);
  // Down this frame, up the next.
  void Tap(engine::Key key);
  // Moves the mouse to `pixels` and clicks the left button there.
  void Click(engine::Vec2 pixels);
  // Lets go of every key and button.
  void LetGo();

  bool holdingButton() const { return wantButton_; }
  // A click or a tap is still under way.
  bool busy() const { return clickPending_ || clickUp_ || tapped_.any(); }

  // Pushes the changes since the last call.
  void Apply(engine::InputState& input);

 private:
  std::bitset<engine::kKeyCount> wantKeys_, pushedKeys_, tapped_;
  bool wantButton_ = false, pushedButton_ = false;
  // A click to press at the next Apply, and one pressed at the last Apply to release.
  bool clickPending_ = false, clickUp_ = false;
  std::optional<engine::Vec2> wantMouse_, pushedMouse_;
};

}  // namespace autoplay
