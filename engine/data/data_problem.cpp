/*
 * Each known part of the location brings its own separator, so a problem with only a message comes
 * out as the bare message.
 */
#include "engine/data/data_problem.h"

namespace engine {

std::string DataProblem::Format() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  if (!text.empty()) text += ": ";
  if (!objectPath.empty()) text += objectPath + ": ";
  if (!component.empty() || !field.empty()) {
    text += component;
    if (!component.empty() && !field.empty()) text += ".";
    text += field + ": ";
  }
  return text + message;
}

}  // namespace engine
