/*
 * Lets a test write scenes and templates as text, then either list what the validator finds or
 * load a scene and reach into its objects. Component types are registered in the constructor; the
 * texts have to be added before Problems or Load is called, since both work on the catalog as it
 * stands.
 */
#pragma once
// An engine with the engine's component types and Probe registered, and a data catalog filled
// from texts in the test.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/data_validator.h"
#include "engine/data/engine_components.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "probe_component.h"

namespace engine::test {

class DataTest : public ::testing::Test {
 protected:
  DataTest() {
    RegisterEngineComponents(registry);
    registry.Register<Probe>();
    // The log is static and outlives a test, so entries from an earlier one would otherwise still
    // be there.
    Probe::Log().clear();
  }

  void AddScene(const std::string& name, const std::string& text) {
    // The path is made up and no such file is read; it is what the messages show as the location.
    catalog.AddScene(name, "scenes/" + name + ".json", text);
  }
  void AddTemplate(const std::string& name, const std::string& text) {
    catalog.AddTemplate(name, "templates/" + name + ".json", text);
  }
  // Every problem of the catalog, formatted.
  std::vector<std::string> Problems() const {
    std::vector<std::string> lines;
    // No asset names are passed, so sprite and sound names go unchecked here.
    for (const DataProblem& problem : DataValidator::Check(catalog, registry)) lines.push_back(problem.Format());
    return lines;
  }
  void Load(const std::string& name) {
    auto problems = scenes.LoadNow(name);
    // Records a failure but doesn't stop the test, so a following At may throw as well.
    for (const DataProblem& problem : problems) ADD_FAILURE() << problem.Format();
  }
  // Throws instead of returning null: googletest reports the exception as a failure of that test,
  // and callers can use the reference without a check.
  SceneObject& At(std::string_view path) {
    SceneObject* object = engine.world().FindPath(path);
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    return *object;
  }
  template <class T>
  T& Get(std::string_view path) {
    T* component = At(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no component at " + std::string(path));
    return *component;
  }

  Engine engine;
  ComponentRegistry registry;
  DataCatalog catalog;
  // Declared last because it is built from the three members above, which have to exist before it
  // and be destroyed after it.
  SceneManager scenes{engine, registry, catalog};
};

}  // namespace engine::test
