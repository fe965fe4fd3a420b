/*
 * Checks that a parsed document can tell the line of each value and that broken text is refused
 * with a line and a reason. Line numbers start at 1 and include lines taken up by comments.
 */
#include "engine/data/json_document.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JsonDocument, KnowsTheLineOfEveryValueDespiteComments) {
  JsonDocument document("a.json", R"({
  // a comment with "quotes" and { braces
  "radius": 1.5,
  /* a block
     comment */ "count": 12
  ,
  "list": [
    true,
    "text"
  ],
  "last": -3})");
  ASSERT_TRUE(document.ok());
  const Json& root = document.root();
  EXPECT_EQ(document.LineOf(root), 1);
  EXPECT_EQ(document.LineOf(root["radius"]), 3);
  EXPECT_EQ(document.LineOf(root["count"]), 5) << "a number is known only after the newline that ends it";
  EXPECT_EQ(document.LineOf(root["list"]), 7);
  EXPECT_EQ(document.LineOf(root["list"][1]), 9);
  EXPECT_EQ(document.LineOf(root["last"]), 11);
  // This value does not belong to the document, so it has no line.
  EXPECT_EQ(document.LineOf(Json(3)), 0);
}

TEST(JsonDocument, RefusesBrokenTextWithItsLine) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    int line;
    std::string message;
  };
  // One bracket more than the allowed depth.
  std::string deep(JsonDocument::kMaxDepth + 1, '[');
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": tru\n}", 3, "invalid literal"},
      {"{\n  \"a\": 1\n  \"b\": 2\n}", 3, "expected '}'"},
      {"{\"a\": 1,\n \"a\": 2}", 2, "duplicate key \"a\""},
      {"", 1, "unexpected end of input"},
      {deep, 1, "nested deeper than"},
      {"{\"a\": 1}\n\0{\"b\""s, 2, "a NUL byte"},
      {"{\"a\": \"x\0y\"}"s, 1, "a NUL byte"},
  };
  for (const Case& c : cases) {
    JsonDocument document("broken.json", c.text);
    ASSERT_FALSE(document.ok()) << c.text;
    EXPECT_EQ(document.error()->line, c.line) << c.text;
    EXPECT_NE(document.error()->Format().find(c.message), std::string::npos) << document.error()->Format();
    EXPECT_EQ(document.error()->Format().rfind("broken.json:", 0), 0u);
  }
}

}  // namespace
}  // namespace engine
