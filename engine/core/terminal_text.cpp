/*
 * Walks a text one UTF-8 sequence at a time, copying ordinary ones and writing the rest as
 * escapes. Escape gets the length and code point from DecodeOne, then asks Unsafe whether to copy
 * or escape them.
 */
#include "engine/core/terminal_text.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// The length of the UTF-8 sequence at `text`, and its code point; 0 when it is not one.
std::size_t DecodeOne(std::string_view text, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  // The mask keeps the lead byte's payload bits: for 0xc3 0xa9 it is 0x7f >> 2 = 0x1f, which
  // leaves 3, and the loop makes (3 << 6) | 0x29 = 0xe9.
  code = length == 1 ? lead : lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next >> 6) != 0x2) return 0;
    code = (code << 6) | (next & 0x3f);
  }
  // Indexed by length, to refuse a code point written longer than it needs: 0xc0 0xaf decodes to
  // 0x2f, below the 0x80 that two bytes start at.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

bool Unsafe(char32_t code) {
  return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x061c || code == 0x200e || code == 0x200f ||
         (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
}

std::string Hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string TerminalText::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t code = 0;
    std::size_t length = DecodeOne(text, code);
    if (length == 0) {
      out += Hex("\\x%02x", static_cast<unsigned char>(text[0]));
      // Skips just the one bad byte, so decoding resumes at the next.
      length = 1;
    } else if (!Unsafe(code)) {
      out.append(text.substr(0, length));
    } else if (code < 0x80) {
      out += code == '\n'   ? "\\n"
             : code == '\t' ? "\\t"
             : code == '\r' ? "\\r"
                            : Hex("\\x%02x", static_cast<unsigned>(code));
    } else {
      out += Hex("\\u{%04x}", static_cast<unsigned>(code));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace engine
