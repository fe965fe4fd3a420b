/*
 * Runs TerminalText::Escape over a table of strings: readable text in several scripts passes
 * unchanged, while control characters, direction marks and malformed bytes come out as visible
 * escapes.
 */
#include "engine/core/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(TerminalText, EscapesWhatCouldHideOrReorderTheTextAroundIt) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    std::string printed;
  };
  // c2 9b is valid UTF-8 for U+009B and is shown as a code point; ed a0 80 would be a surrogate,
  // which UTF-8 forbids, so its bytes are shown singly.
  const Case cases[] = {
      {"Ranger", "Ranger"},
      {"水晶 Été 🙂", "水晶 Été 🙂"},
      {"a\0b"s, "a\\x00b"},
      {"red\x1b[31m", "red\\x1b[31m"},
      {"two\nlines\ttab\r", "two\\nlines\\ttab\\r"},
      {"del\x7f", "del\\x7f"},
      {"c1\xc2\x9b", "c1\\u{009b}"},
      {"Evil\u202eemaN", "Evil\\u{202e}emaN"},
      {"\u2066isolate\u2069 \u200fmark", "\\u{2066}isolate\\u{2069} \\u{200f}mark"},
      {"cut\xe6\xb0", "cut\\xe6\\xb0"},
      {"\xff\xc0\x80", "\\xff\\xc0\\x80"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText::Escape(c.text), c.printed) << c.printed;
}

}  // namespace
}  // namespace engine
