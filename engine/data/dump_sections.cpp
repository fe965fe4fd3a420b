/*
 * Keeps provider functions by name in one static map, built on first use, and runs them when a
 * dump is collected.
 */
#include "engine/data/dump_sections.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, DumpSections::Provider, std::less<>>& Sections() {
  static std::map<std::string, DumpSections::Provider, std::less<>> sections;
  return sections;
}
}  // namespace

void DumpSections::Set(std::string name, Provider provider) { Sections()[std::move(name)] = std::move(provider); }

void DumpSections::Remove(std::string_view name) {
  auto& sections = Sections();
  if (auto it = sections.find(name); it != sections.end()) sections.erase(it);
}

Json DumpSections::Collect() {
  Json all = Json::object();
  // An empty provider still yields its section, as null.
  for (const auto& [name, provider] : Sections()) all[name] = provider ? provider() : Json(nullptr);
  return all;
}

}  // namespace engine
