/*
 * Picks out the eight keys the interface keeps; KeyBindings passes this test to its ActionBindings
 * base.
 */
#include "engine/input/key_bindings.h"

namespace engine {

bool KeyBindings::Reserved(Key key) {
  switch (key) {
    case Key::Enter: case Key::Tab: case Key::F3: case Key::F11:
    case Key::Left: case Key::Right: case Key::Up: case Key::Down:
      return true;
    default:
      return false;
  }
}

}  // namespace engine
