#pragma once
// JSON as text for people: objects and lists of objects one entry per line, lists of plain
// values (a position, a colour) on one line.

#include <string>

#include "engine/data/json_document.h"

namespace engine {

std::string PrettyJson(const Json& value);

}  // namespace engine
