/*
 * Builds and logs the line for a failed path look-up.
 */
#include "engine/scene/path_lookup.h"

#include "engine/core/log.h"

namespace engine {

void ReportMissingPath(const Component& who, std::string_view path, std::string_view type) {
  std::string key;
  key.append(who.TypeName()).append("|").append(path);
  // The key omits object and wanted type, so a second object missing the same path adds no line.
  if (!who.object().world().FirstReport(key)) return;
  std::string line;
  line.append(who.TypeName()).append(" on ").append(who.object().path()).append(": no '").append(path);
  line.append("' (").append(type).append(") in the scene; that step is skipped");
  Log::Write(line);
}

}  // namespace engine
