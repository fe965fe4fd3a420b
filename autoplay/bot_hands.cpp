/*
 * Keeps two pictures of the keyboard and mouse, what the bot wants and what has been pushed, and
 * sends the difference on Apply. The other methods only change the wanted side, so nothing reaches
 * the engine until Apply runs. Taps and clicks span two calls: pressed in one, released in the
 * next.
 */
#include "autoplay/bot_hands.h"

namespace autoplay {
namespace {
std::size_t Index(engine::Key key) { return static_cast<std::size_t>(key); }
}  // namespace

void BotHands::Hold(engine::Key key, bool held) {
  // A key outside the range is ignored, since indexing the bitset with it would be undefined.
  if (Index(key) < engine::kKeyCount) wantKeys_[Index(key)] = held;
}

void BotHands::HoldButton(bool held) { wantButton_ = held; }

void BotHands::PointAt(engine::Vec2 pixels) { wantMouse_ = pixels; }

void BotHands::Tap(engine::Key key) {
  if (Index(key) < engine::kKeyCount) tapped_[Index(key)] = true;
}

void BotHands::Click(engine::Vec2 pixels) {
  wantMouse_ = pixels;
  wantButton_ = false;
  // The press goes out in the next Apply, its release in the one after.
  clickPending_ = true;
}

// A click already under way still finishes.
void BotHands::LetGo() {
  wantKeys_.reset();
  wantButton_ = false;
}

void BotHands::Apply(engine::InputState& input) {
  if (wantMouse_ && wantMouse_ != pushedMouse_) {
    input.PushMouseScreen(*wantMouse_);
    pushedMouse_ = wantMouse_;
  }
  // Last frame's taps and click come up first.
  for (std::size_t k = 0; k < engine::kKeyCount; ++k)
    if (pushedKeys_[k] && !wantKeys_[k]) {
      input.PushKey(static_cast<engine::Key>(k), false);
      pushedKeys_[k] = false;
    }
  if (clickUp_) {
    input.PushMouseButton(kLeftButton, false);
    pushedButton_ = false;
    clickUp_ = false;
  }
  for (std::size_t k = 0; k < engine::kKeyCount; ++k) {
    const bool want = wantKeys_[k] || tapped_[k];
    if (want && !pushedKeys_[k]) {
      input.PushKey(static_cast<engine::Key>(k), true);
      pushedKeys_[k] = true;
    }
  }
  tapped_.reset();
  if (clickPending_) {
    // A button held down is released first, so that the click arrives as a fresh press.
    if (pushedButton_) input.PushMouseButton(kLeftButton, false);
    input.PushMouseButton(kLeftButton, true);
    pushedButton_ = true;
    clickPending_ = false;
    clickUp_ = true;
    // Going on would compare the unwanted button with the pushed one and release the click in the
    // same call.
    return;
  }
  if (wantButton_ != pushedButton_) {
    input.PushMouseButton(kLeftButton, wantButton_);
    pushedButton_ = wantButton_;
  }
}

}  // namespace autoplay
