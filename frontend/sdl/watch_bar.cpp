/*
 * Lays out, hit-tests and draws the playback control bar, and turns input into changes of a
 * Playback. Everything is measured in units of a 1080-high picture and scaled by Unit. Buttons is
 * the single source of the button rectangles: Draw paints them and At tests them, so what is seen
 * is what can be hit. Apply sends keys, clicks and taps through Choose, and shoulder or d-pad
 * presses through StepSpeed. The class holds no state; the speed and the stop request live in the
 * caller's Playback.
 */
#include "frontend/sdl/watch_bar.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "frontend/sdl/scene_renderer.h"
#include "frontend/sdl/text_drawer.h"

namespace frontend {
namespace {

constexpr float kPanelWidth = 980, kPanelHeight = 112, kPanelBottomMargin = 28;
constexpr float kTitleLeft = 36, kTitleWidth = 420;
constexpr float kButtonTop = 18, kButtonHeight = 76, kSpeedWidth = 104, kBackWidth = 180, kGap = 14;
constexpr float kTitlePixels = 32, kHintPixels = 21, kButtonPixels = 36;
constexpr engine::Color kTitleColor{1.0f, 0.9f, 0.965f, 1};
constexpr engine::Color kHintColor{0.435f, 0.498f, 0.627f, 1};
constexpr engine::Color kChosenTextColor{0.1f, 0.08f, 0.02f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr const char* kSpeedTexts[] = {"1×", "2×", "4×"};
constexpr const char* kHint = "Keys 1 · 2 · 4     Esc: back";

// Pixels per layout unit, taken from the height alone: 1 at 1080 pixels high, 2 at 2160. A wider
// window therefore does not stretch the bar.
float Unit(engine::Vec2 viewport) { return viewport.y / WatchBar::kReferenceHeight; }

SDL_FRect Scaled(SDL_FRect panel, float unit, float left, float top, float width, float height) {
  return {panel.x + left * unit, panel.y + top * unit, width * unit, height * unit};
}

// The left and top edges count as inside, the right and bottom ones do not, so two touching
// rectangles never both claim a point.
bool Inside(SDL_FRect rect, engine::Vec2 point) {
  return point.x >= rect.x && point.x < rect.x + rect.w && point.y >= rect.y && point.y < rect.y + rect.h;
}

// Zero means "sets no speed"; Choose and Draw rely on it for None and Back.
int SpeedOf(WatchBar::Control control) {
  switch (control) {
    case WatchBar::Control::Speed1: return 1;
    case WatchBar::Control::Speed2: return 2;
    case WatchBar::Control::Speed4: return 4;
    default: return 0;
  }
}

}  // namespace

SDL_FRect WatchBar::Panel(engine::Vec2 viewport) {
  const float unit = Unit(viewport);
  // At 1920 by 1080 the unit is 1, so x is 960 - 490 = 470 and y is 1080 - 140 = 940.
  return {viewport.x / 2 - kPanelWidth * unit / 2, viewport.y - (kPanelBottomMargin + kPanelHeight) * unit, kPanelWidth * unit,
          kPanelHeight * unit};
}

std::array<WatchBar::Box, 4> WatchBar::Buttons(engine::Vec2 viewport) {
  const SDL_FRect panel = Panel(viewport);
  const float unit = Unit(viewport);
  // The speed buttons start at 36 + 420 + 14 = 470 units and advance by 104 + 14 = 118, which
  // gives 470, 588 and 706.
  float left = kTitleLeft + kTitleWidth + kGap;
  std::array<Box, 4> boxes{};
  const Control speeds[] = {Control::Speed1, Control::Speed2, Control::Speed4};
  for (std::size_t i = 0; i < std::size(speeds); ++i) {
    boxes[i] = {Scaled(panel, unit, left, kButtonTop, kSpeedWidth, kButtonHeight), speeds[i]};
    left += kSpeedWidth + kGap;
  }
  // After the loop `left` is already one gap past the last speed button; the second gap sets Back
  // apart.
  boxes[3] = {Scaled(panel, unit, left + kGap, kButtonTop, kBackWidth, kButtonHeight), Control::Back};
  return boxes;
}

WatchBar::Control WatchBar::At(engine::Vec2 viewport, engine::Vec2 point) {
  for (const Box& box : Buttons(viewport))
    if (Inside(box.rect, point)) return box.control;
  return Control::None;
}

void WatchBar::Choose(Control control, Playback& playback) {
  if (control == Control::Back) playback.stopAsked = true;
  if (int speed = SpeedOf(control)) playback.speed = speed;
}

void WatchBar::StepSpeed(int direction, Playback& playback) {
  const int* speeds = std::begin(Playback::kSpeeds);
  const int count = static_cast<int>(std::size(Playback::kSpeeds));
  int at = static_cast<int>(std::find(speeds, speeds + count, playback.speed) - speeds);
  // A speed that is not in the list counts as the first entry, so a step up from it lands on the
  // second.
  if (at == count) at = 0;
  // Clamped, not wrapped: a step past either end leaves the speed at that end.
  playback.speed = speeds[std::clamp(at + direction, 0, count - 1)];
}

void WatchBar::Apply(const engine::InputState& watcher, engine::Vec2 viewport, Playback& playback) {
  using engine::GamepadButton;
  using engine::Key;
  // The checks run in turn, each on the result of the one before: with 1 and 4 pressed in the same
  // picture, 4 wins.
  if (watcher.GetKeyDown(Key::Digit1)) Choose(Control::Speed1, playback);
  if (watcher.GetKeyDown(Key::Digit2)) Choose(Control::Speed2, playback);
  if (watcher.GetKeyDown(Key::Digit4)) Choose(Control::Speed4, playback);
  if (watcher.GetGamepadButtonDown(GamepadButton::LeftShoulder) || watcher.GetGamepadButtonDown(GamepadButton::DPadLeft))
    StepSpeed(-1, playback);
  if (watcher.GetGamepadButtonDown(GamepadButton::RightShoulder) || watcher.GetGamepadButtonDown(GamepadButton::DPadRight))
    StepSpeed(1, playback);
  if (watcher.GetKeyDown(Key::Escape) || watcher.GetGamepadButtonDown(GamepadButton::B) ||
      watcher.GetGamepadButtonDown(GamepadButton::Back))
    Choose(Control::Back, playback);
  // A miss gives Control::None, which Choose ignores. Choose sets values outright, so a press that
  // arrives both as a click and as a pointer has the effect of one.
  if (watcher.GetMouseButtonDown(0)) Choose(At(viewport, watcher.MouseScreen()), playback);
  for (const engine::Pointer& pointer : watcher.Pointers())
    if (pointer.wentDown) Choose(At(viewport, pointer.position), playback);
}

void WatchBar::Draw(SceneRenderer& renderer, engine::Vec2 viewport, const Playback& playback) {
  const float unit = Unit(viewport);
  const SDL_FRect panel = Panel(viewport);
  renderer.DrawScreenImage(playback.panelSprite, panel, unit, kWhite);
  for (const Box& box : Buttons(viewport)) {
    // Back has speed 0 and so matches none of the speeds 1, 2 and 4.
    const bool chosen = SpeedOf(box.control) == playback.speed;
    renderer.DrawScreenImage(chosen ? playback.chosenSprite : playback.buttonSprite, box.rect, unit, kWhite);
  }
  TextStyle title{.pixelSize = kTitlePixels * unit, .align = engine::TextAlign::Left, .bold = true, .color = kTitleColor};
  renderer.DrawScreenLabel(playback.finished ? playback.finishedTitle : playback.title,
                           Scaled(panel, unit, kTitleLeft, 14, kTitleWidth, 50), title);
  TextStyle hint{.pixelSize = kHintPixels * unit, .align = engine::TextAlign::Left, .color = kHintColor};
  renderer.DrawScreenLabel(kHint, Scaled(panel, unit, kTitleLeft, 62, kTitleWidth, 36), hint);
  for (const Box& box : Buttons(viewport)) {
    const bool chosen = SpeedOf(box.control) == playback.speed;
    TextStyle label{.pixelSize = kButtonPixels * unit, .bold = true, .outline = !chosen, .color = chosen ? kChosenTextColor : kWhite};
    const int speed = SpeedOf(box.control);
    // Speeds 1, 2 and 4 map to text indices 0, 1 and 2. A new speed needs this mapping, SpeedOf
    // and kSpeedTexts changed together.
    renderer.DrawScreenLabel(speed ? kSpeedTexts[speed == 4 ? 2 : speed - 1] : "Back", box.rect, label);
  }
  renderer.FlushScreen();
}

}  // namespace frontend
