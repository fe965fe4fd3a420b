#pragma once
// Text from files made safe to print on a terminal: control characters (a NUL, an escape
// sequence, a line break inside a name), text-direction overrides and bytes that are not UTF-8
// are written as escapes ("\x1b", "\u{202e}"), so a name in a data file cannot hide, reorder or
// recolour what is printed around it. Everything else passes as it is.

#include <string>
#include <string_view>

namespace engine {

class TerminalText {
 public:
  static std::string Escape(std::string_view text);
};

}  // namespace engine
