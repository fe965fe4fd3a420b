/*
 * Turns JSON values into typed fields: a Field call notes the name, checks the value's type, size
 * and range, then stores it or adds a problem and lets reading go on. Names are gathered on a
 * stack, with one level for the top and one for each list element being visited. EndElement and
 * Finish compare the keys in the data with the names on their level, so Finish has to run after
 * the last declaration.
 */
#include "engine/data/field_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/data/name_suggestion.h"

namespace engine {
namespace {

// Without a precision, to_chars gives the shortest text that reads back as the same double, which
// fits well within 32 characters.
std::string FormatNumber(double number) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ParseHexColor(std::string_view text, Color& color) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three rounds and nine give four, so alpha stays 1 for the short form:
  // "#ff8000" becomes 1, 128/255 (about 0.502), 0 and 1. `color` is assigned after the last digit
  // has passed, so a bad digit leaves it untouched.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int high = HexDigit(text[1 + i * 2]), low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

constexpr std::string_view kColorShape = "expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\"";

}  // namespace

// Reserved keys are held as views, so their text has to outlive the reader.
FieldReader::FieldReader(const Json& fields, FieldSource source, ProblemList& problems,
                         std::vector<std::string_view> reservedKeys)
    : JsonFieldVisitor(fields, std::move(source), problems), reserved_(std::move(reservedKeys)) {}

// The name is noted even if the data lacks the key, so that it can be listed or suggested for a
// misspelt one. An empty name stands for a plain list element and is not noted. Null means no
// value: the callers then return and the field keeps what it had.
const Json* FieldReader::Declare(std::string_view name) {
  if (!name.empty()) declared_.back().emplace_back(name);
  return ValueOf(name);
}

// The base class looks the list up without declaring it; without this step its key would be
// reported as unknown.
void FieldReader::List(std::string_view name, ListAccess& list) {
  Declare(name);
  JsonFieldVisitor::List(name, list);
}

void FieldReader::Operation(std::string_view name, ArgKind, OperationRef) { operations_.emplace_back(name); }

void FieldReader::Field(std::string_view name, bool& value) {
  const Json* data = Declare(name);
  if (!data) return;
  if (data->is_boolean()) {
    value = data->get<bool>();
  } else {
    Report(*data, name, "expected true or false, got " + Show(*data));
  }
}

bool FieldReader::ReadNumber(std::string_view name, const Json& value, double& number) {
  if (!value.is_number()) {
    Report(value, name, "expected a number, got " + Show(value));
    return false;
  }
  number = value.get<double>();
  return true;
}

// Both ends are included, and a null range accepts any number.
bool FieldReader::InRange(std::string_view name, const Json& value, double number, const NumberRange* range) {
  if (!range || (number >= range->min && number <= range->max)) return true;
  Report(value, name,
         Show(value) + " is out of range: from " + FormatNumber(range->min) + " to " + FormatNumber(range->max));
  return false;
}

void FieldReader::Field(std::string_view name, std::int32_t& value, const NumberRange* range) {
  const Json* data = Declare(name);
  if (!data) return;
  if (!data->is_number_integer()) {
    Report(*data, name, "expected a whole number, got " + Show(*data));
    return;
  }
  // The unsigned case is compared as unsigned, because a value above the signed 64-bit maximum
  // would turn negative if read as int64. 3000000000 exceeds 2147483647 and is reported instead of
  // wrapping.
  bool fits = data->is_number_unsigned()
                  ? data->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                  : data->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                        data->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!fits) {
    Report(*data, name, Show(*data) + " does not fit a 32-bit integer");
    return;
  }
  auto number = static_cast<std::int32_t>(data->get<std::int64_t>());
  if (InRange(name, *data, number, range)) value = number;
}

void FieldReader::Field(std::string_view name, float& value, const NumberRange* range) {
  const Json* data = Declare(name);
  double number = 0;
  if (!data || !ReadNumber(name, *data, number)) return;
  // A number such as 1e39 is a valid double but lies beyond a float's largest value, about 3.4e38.
  // The range check below uses the double, before it is rounded to a float.
  if (!std::isfinite(static_cast<float>(number))) {
    Report(*data, name, Show(*data) + " does not fit a 32-bit float");
    return;
  }
  if (InRange(name, *data, number, range)) value = static_cast<float>(number);
}

void FieldReader::Field(std::string_view name, std::string& value) {
  const Json* data = Declare(name);
  if (!data) return;
  if (data->is_string()) {
    value = data->get<std::string>();
  } else {
    Report(*data, name, "expected a string, got " + Show(*data));
  }
}

// False means a wrong shape and leaves the message to the caller, which knows the forms it
// accepts. An element too large for a float is reported here and gives true, so that the caller
// adds no second message. `out` is written after the last element has passed, and only as many
// floats as the array holds.
bool FieldReader::ReadVector(std::string_view name, const Json& value, float* out, std::size_t minSize,
                             std::size_t maxSize) {
  bool shapeOk = value.is_array() && value.size() >= minSize && value.size() <= maxSize &&
                 std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
  if (!shapeOk) return false;
  float parts[4] = {};
  for (std::size_t i = 0; i < value.size(); ++i) {
    parts[i] = static_cast<float>(value[i].get<double>());
    if (!std::isfinite(parts[i])) {
      Report(value, name, Show(value[i]) + " does not fit a 32-bit float");
      return true;
    }
  }
  std::copy(parts, parts + value.size(), out);
  return true;
}

void FieldReader::Field(std::string_view name, Vec2& value) {
  const Json* data = Declare(name);
  if (data && !ReadVector(name, *data, &value.x, 2, 2)) Report(*data, name, "expected [x, y], got " + Show(*data));
}

void FieldReader::Field(std::string_view name, Vec3& value) {
  const Json* data = Declare(name);
  if (!data) return;
  // With two numbers z becomes 0, whatever it was before: [3, 4] gives (3, 4, 0).
  float parts[3] = {value.x, value.y, 0};
  if (!ReadVector(name, *data, parts, 2, 3)) {
    Report(*data, name, "expected [x, y] or [x, y, z], got " + Show(*data));
    return;
  }
  value = {parts[0], parts[1], parts[2]};
}

void FieldReader::Field(std::string_view name, Color& value) {
  const Json* data = Declare(name);
  if (!data) return;
  if (data->is_string()) {
    if (!ParseHexColor(data->get_ref<const std::string&>(), value))
      Report(*data, name, std::string(kColorShape) + ", got " + Show(*data));
    return;
  }
  // Alpha stays 1 when the array has three numbers. Array channels are taken as they are, not
  // divided by 255 like hex digits.
  float parts[4] = {1, 1, 1, 1};
  if (!ReadVector(name, *data, parts, 3, 4)) {
    Report(*data, name, std::string(kColorShape) + ", got " + Show(*data));
    return;
  }
  value = {parts[0], parts[1], parts[2], parts[3]};
}

// By name; a whole number counts as the value's index (the dump writes unnamed layers so).
void FieldReader::EnumField(std::string_view name, int& value, EnumNames names) {
  const Json* data = Declare(name);
  if (!data) return;
  if (data->is_string()) {
    const auto& text = data->get_ref<const std::string&>();
    auto found = std::find(names.begin(), names.end(), text);
    // Unnamed entries are empty strings, so an empty text would match the first of them; it is
    // refused instead.
    if (!text.empty() && found != names.end()) {
      value = static_cast<int>(found - names.begin());
      return;
    }
  } else if (data->is_number_integer()) {
    // The parser stores whole numbers without a minus sign as unsigned, so -1 falls through to the
    // report. With 32 names, 31 is accepted and 32 is not.
    if (data->is_number_unsigned() && data->get<std::uint64_t>() < names.size()) {
      value = static_cast<int>(data->get<std::uint64_t>());
      return;
    }
  }
  std::string known;
  for (std::string_view option : names)
    if (!option.empty()) known += (known.empty() ? "" : ", ") + std::string(option);
  Report(*data, name, "unknown value " + Show(*data) + "; expected one of: " + known);
}

namespace {
std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "none" : list;
}
}  // namespace

// An element whose type declares named fields is an object of them.
void FieldReader::EndElement(const Json& element) {
  // The element's level comes off the stack before any return, so later declarations go to the
  // enclosing level again. No names means that the element was read as a plain value and has no
  // keys to check.
  std::vector<std::string> declared = std::move(declared_.back());
  declared_.pop_back();
  if (declared.empty()) return;
  if (!element.is_object()) {
    Report(element, {}, "expected an object with the fields " + Listed(declared) + ", got " + Show(element));
    return;
  }
  ReportUnknownKeys(element, declared, false);
}

void FieldReader::ReportUnknownKeys(const Json& object, const std::vector<std::string>& declared, bool top) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(declared.begin(), declared.end(), key) != declared.end()) continue;
    // Reserved keys and operations belong to the top object; inside a list element the same key
    // counts as unknown. An operation gets its own message, since its name is right but its use is
    // not.
    if (top && std::find(reserved_.begin(), reserved_.end(), key) != reserved_.end()) continue;
    if (top && std::find(operations_.begin(), operations_.end(), key) != operations_.end()) {
      Report(*it, key, "is an operation, not a field: bind it with {\"target\", \"call\"}");
      continue;
    }
    std::string suggestion = ClosestName(key, declared);
    Report(*it, key,
           suggestion.empty() ? "unknown field; known fields: " + Listed(declared)
                              : "unknown field; did you mean \"" + suggestion + "\"?");
  }
}

void FieldReader::Finish() {
  // The bottom level of the stack holds the names declared outside list elements.
  if (fields().is_object()) ReportUnknownKeys(fields(), declared_.front(), true);
}

}  // namespace engine
