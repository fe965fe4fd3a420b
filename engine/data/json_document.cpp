/*
 * Parses JSON through the SAX interface of nlohmann::json, so that each value can be tied to its
 * line. TrackingIterator marks how far the parser has read; DocumentBuilder turns the parser's
 * events into a tree and, from that mark, notes one line per value. Once the tree is in its final
 * place, IndexLines walks it in the same order and files the lines by value address, which is what
 * LineOf looks up. A failed parse leaves error_ set and no lines.
 */
#include "engine/data/json_document.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {
namespace {

// Reads the text for the parser and remembers how far it has read, which tells the line of the
// value the parser has just seen.
class TrackingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackingIterator(const char* position, const char** furthest) : position_(position), furthest_(furthest) {}
  reference operator*() const { return *position_; }
  // The parser may copy iterators, so the mark is shared between the copies and only moves
  // forward.
  TrackingIterator& operator++() {
    ++position_;
    if (position_ > *furthest_) *furthest_ = position_;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackingIterator& other) const { return position_ == other.position_; }

 private:
  const char* position_;
  const char** furthest_;
};

class LineTable {
 public:
  explicit LineTable(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') newlines_.push_back(i);
  }
  int LineAt(std::size_t offset) const {
    auto before = std::lower_bound(newlines_.begin(), newlines_.end(), offset);
    return static_cast<int>(before - newlines_.begin()) + 1;
  }

 private:
  std::vector<std::size_t> newlines_;
};

// In bytes, the ellipsis not included.
constexpr std::size_t kShownLength = 40;

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; }

// Builds the document and records the line of each value in document order.
class DocumentBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  DocumentBuilder(std::string_view text, const char* const* furthest)
      : text_(text), furthest_(furthest), lines_(text) {}

  bool null() { return Add(nullptr, false); }
  bool boolean(bool value) { return Add(value, false); }
  bool number_integer(number_integer_t value) { return Add(value, true); }
  bool number_unsigned(number_unsigned_t value) { return Add(value, true); }
  bool number_float(number_float_t value, const string_t&) { return Add(value, true); }
  bool string(string_t& value) { return Add(std::move(value), false); }
  bool binary(binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(string_t& name) {
    // Without this check the later value would silently overwrite the earlier one in Place, and
    // IndexLines would find fewer values than recorded lines.
    if (open_.back()->contains(name)) return Fail("duplicate key \"" + name + "\"");
    key_ = std::move(name);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    // The position counts the characters read, so the last of them is at position - 1.
    errorLine_ = lines_.LineAt(position > 0 ? position - 1 : 0);
    errorMessage_ = Describe(error.what());
    return false;
  }

  Json& root() { return root_; }
  const std::vector<int>& linesInOrder() const { return linesInOrder_; }
  int errorLine() const { return errorLine_; }
  const std::string& errorMessage() const { return errorMessage_; }

 private:
  // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error while parsing
  // value - invalid literal; last read: 'tru'" keeps what was wrong; the line is ours.
  static std::string Describe(std::string_view what) {
    // The example above becomes "JSON syntax error: invalid literal; last read: 'tru'"; a message
    // without these marks is kept whole.
    constexpr std::string_view kSyntax = "syntax error while parsing ";
    if (std::size_t column = what.find("column "); column != std::string_view::npos) {
      std::size_t colon = what.find(": ", column);
      if (colon != std::string_view::npos) what = what.substr(colon + 2);
    }
    if (what.substr(0, kSyntax.size()) == kSyntax) {
      std::size_t dash = what.find(" - ");
      if (dash != std::string_view::npos) what = what.substr(dash + 3);
    }
    return "JSON syntax error: " + std::string(what);
  }

  // The mark stands just past the last character read, so that character is at end - 1. When the
  // 12 of "[12,3]" is reported, the comma at offset 3 has been read already, and the scan goes
  // back to offset 2.
  int CurrentLine(bool number) const {
    std::size_t end = static_cast<std::size_t>(*furthest_ - text_.data());
    std::size_t last = end > 0 ? end - 1 : 0;
    // A number is known only once the character after it has been read.
    if (number)
      while (last > 0 && !IsNumberChar(text_[last])) --last;
    return lines_.LineAt(last);
  }

  // The returned address stays valid while the container is open: its parent receives nothing more
  // until it is closed, so no growth of the parent can move it.
  Json* Place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    Json& slot = container[key_];
    slot = std::move(value);
    return &slot;
  }

  bool Add(Json value, bool number) {
    linesInOrder_.push_back(CurrentLine(number));
    Place(std::move(value));
    return true;
  }

  bool Open(Json container) {
    if (open_.size() >= JsonDocument::kMaxDepth)
      return Fail(JsonNesting::TooDeep());
    // A container's line is recorded on opening, ahead of its children's, which is the order
    // IndexLines relies on.
    linesInOrder_.push_back(CurrentLine(false));
    open_.push_back(Place(std::move(container)));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  bool Fail(std::string message) {
    errorLine_ = CurrentLine(false);
    errorMessage_ = std::move(message);
    return false;
  }

  std::string_view text_;
  const char* const* furthest_;
  LineTable lines_;
  Json root_;
  std::vector<Json*> open_;
  // One key is enough even with nesting, because Place uses it up before a nested object's keys
  // arrive.
  std::string key_;
  std::vector<int> linesInOrder_;
  int errorLine_ = 0;
  std::string errorMessage_;
};

}  // namespace

JsonDocument::JsonDocument(std::string file, std::string_view text)
    : file_(std::move(file)), root_(std::make_unique<Json>()) {
  // The parser takes a NUL byte for the end of the text: whatever follows one would be dropped
  // unseen. JSON has none outside an escape ("\u0000").
  if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    error_ = DataProblem{.file = file_,
                         .line = LineTable(text.substr(0, nul)).LineAt(nul),
                         .message = "a NUL byte: this is not a JSON text"};
    return;
  }
  const char* furthest = text.data();
  DocumentBuilder builder(text, &furthest);
  TrackingIterator first(text.data(), &furthest), last(text.data() + text.size(), &furthest);
  // The last two arguments refuse further text after the first value and let comments through.
  bool parsed = Json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true, true);
  if (!parsed) {
    error_ = DataProblem{.file = file_, .line = builder.errorLine(), .message = builder.errorMessage()};
    return;
  }
  *root_ = std::move(builder.root());
  // This has to follow the move into *root_, since the lines are filed under the addresses of the
  // values in their final place.
  IndexLines(builder.linesInOrder());
}

// Walks the document in the order the parser saw it and pairs each value with its line.
void JsonDocument::IndexLines(const std::vector<int>& linesInOrder) {
  std::vector<const Json*> pending{root_.get()};
  std::size_t next = 0;
  while (!pending.empty() && next < linesInOrder.size()) {
    const Json* value = pending.back();
    pending.pop_back();
    lines_.emplace(value, linesInOrder[next++]);
    if (!value->is_structured()) continue;
    // Children go on the stack in reverse so that the first one is popped next: [1,{"a":2}] is
    // visited as the list, 1, the object, 2.
    std::vector<const Json*> children;
    for (const Json& child : *value) children.push_back(&child);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
}

// The lookup is by address, so even an equal copy of a value gives 0.
int JsonDocument::LineOf(const Json& value) const {
  auto it = lines_.find(&value);
  return it == lines_.end() ? 0 : it->second;
}

std::string JsonDocument::Show(const Json& value) {
  // Invalid UTF-8 is replaced, where the default handler would make dump throw.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() <= kShownLength) return text;
  std::size_t cut = kShownLength;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return text.substr(0, cut) + "…";
}

}  // namespace engine
