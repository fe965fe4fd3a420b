#include "engine/ui/button.h"

#include "engine/scene/operation_invoker.h"

#include "engine/engine.h"

namespace engine {

void Button::OnSceneAttach() {
  if (Engine* engine = enginePtr()) engine->ui().Register(*this);
}

void Button::OnSceneDetach() {
  if (Engine* engine = enginePtr()) engine->ui().Unregister(*this);
}

void Button::Click() {
  if (!interactable) return;
  // Copies, since a handler may change the lists (or destroy the button's scene).
  std::vector<OperationBinding> bindings = onClick;
  for (const OperationBinding& binding : bindings) OperationInvoker::Invoke(binding);
  std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& listener : listeners) listener();
}

}  // namespace engine
