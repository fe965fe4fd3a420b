#pragma once
// A button: clicked by a pointer pressed and released on it. Handlers come from code and from
// scene data (operation bindings).

#include <functional>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/operation.h"

namespace engine {

class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<OperationBinding> onClick;

  void Describe(FieldVisitor& v) override {
    v.Field("interactable", interactable);
    v.Field("onClick", onClick);
  }

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // Runs the scene-data bindings, then the code handlers.
  void Click();

  // Pointer feedback for the frontend.
  bool hovered = false;
  bool pressed = false;

 protected:
  void OnSceneAttach() override;
  void OnSceneDetach() override;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
