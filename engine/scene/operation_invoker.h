#pragma once
// Calls an operation that a component declared in Describe, by name.

#include <string_view>

#include "engine/scene/operation.h"

namespace engine {

class Component;

class OperationInvoker {
 public:
  // False when the component declares no operation of that name.
  static bool Invoke(Component& component, std::string_view operation, const OperationArgument& argument);
  static bool Invoke(const OperationBinding& binding);
  // The kind of argument the operation takes, or nothing when there is no such operation.
  static bool Find(Component& component, std::string_view operation, ArgKind& kind);
};

}  // namespace engine
