/*
 * Translates SDL scancodes into engine keys. Letters, the digits 1 to 9 and F1 to F12 are runs
 * handled by arithmetic, and whatever is left goes through a linear search of a small table.
 */
#include "frontend/sdl/key_mapping.h"

namespace frontend {
namespace {

using engine::Key;

// Needs the engine's enumerators to be consecutive in the same order as SDL's: scancode C is A
// plus 2, so it must land on the key two after Key::A.
Key Offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }

struct Single {
  SDL_Scancode scancode;
  Key key;
};
// Both Return and the keypad's Enter give Key::Enter, so later code cannot tell them apart.
constexpr Single kSingles[] = {
    {SDL_SCANCODE_0, Key::Digit0},        {SDL_SCANCODE_ESCAPE, Key::Escape},     {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},    {SDL_SCANCODE_KP_ENTER, Key::Enter},    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_RCTRL, Key::RightControl}, {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},   {SDL_SCANCODE_LEFT, Key::Left},         {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},           {SDL_SCANCODE_DOWN, Key::Down},
};

}  // namespace

std::optional<Key> KeyMapping::FromScancode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Offset(Key::A, scancode - SDL_SCANCODE_A);
  // SDL counts the digit row from 1; 0 comes last.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return Offset(Key::Digit1, scancode - SDL_SCANCODE_1);
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return Offset(Key::F1, scancode - SDL_SCANCODE_F1);
  for (const Single& single : kSingles)
    if (single.scancode == scancode) return single.key;
  return std::nullopt;
}

}  // namespace frontend
