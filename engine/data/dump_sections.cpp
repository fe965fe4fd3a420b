/*
 * Keeps named JSON providers and runs each one anew at every Collect; an empty provider shows up
 * as null, where calling it would throw.
 */
#include "engine/data/dump_sections.h"

namespace engine {

void DumpSections::Set(std::string name, Provider provider) { sections_[std::move(name)] = std::move(provider); }

void DumpSections::Remove(std::string_view name) {
  if (auto it = sections_.find(name); it != sections_.end()) sections_.erase(it);
}

Json DumpSections::Collect() const {
  Json all = Json::object();
  for (const auto& [name, provider] : sections_) all[name] = provider ? provider() : Json(nullptr);
  return all;
}

}  // namespace engine
