#pragma once
// Sections that code outside the engine adds to the dump (the object pool's queue sizes by key,
// say): a name and a function that returns the section's JSON at the moment a dump is written.
// The game sets its sections when the system that owns them starts and removes them when it goes.
// Each engine keeps its own (`engine.dumpSections()`).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/data/json_document.h"

namespace engine {

class DumpSections {
 public:
  using Provider = std::function<Json()>;

  // Replaces a section of the same name.
  void Set(std::string name, Provider provider);
  void Remove(std::string_view name);
  // Every section by name, in name order.
  Json Collect() const;

 private:
  std::map<std::string, Provider, std::less<>> sections_;
};

}  // namespace engine
