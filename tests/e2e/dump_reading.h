#pragma once
// Reading the dump of a headless run in the e2e tests: every object, and a component by the
// object's path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

using Json = nlohmann::json;

inline void Collect(const Json& objects, std::vector<const Json*>& all) {
  for (const Json& o : objects) {
    all.push_back(&o);
    if (o.contains("children")) Collect(o["children"], all);
  }
}

inline std::vector<const Json*> Objects(const Json& dump) {
  std::vector<const Json*> all;
  Collect(dump["objects"], all);
  return all;
}

inline const Json* Object(const Json& dump, const std::string& path) {
  for (const Json* o : Objects(dump))
    if ((*o)["live"]["path"] == path) return o;
  return nullptr;
}

inline const Json& Component(const Json& dump, const std::string& path, const std::string& type) {
  if (const Json* o = Object(dump, path))
    for (const Json& c : (*o)["components"])
      if (c["type"] == type) return c;
  static const Json missing;
  ADD_FAILURE() << "no " << type << " on " << path;
  return missing;
}

}  // namespace e2e
