#pragma once
// Callable operations that components declare in Describe, so that scene data can bind them to
// buttons and animation events ("call DestroyBull with 0.1", "call Hide").

#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/component_ref.h"

namespace engine {

enum class ArgKind { None, Float, Int, String, Bool };

struct OperationArgument {
  ArgKind kind = ArgKind::None;
  float number = 0;  // Float, Int (as integer value) and Bool (0 or 1)
  std::string text;
  int integer() const { return static_cast<int>(number); }
};

// A non-owning reference to a callable taking an OperationArgument; lives for one call.
class OperationRef {
 public:
  template <class F>
  OperationRef(F& f)  // NOLINT
      : target_(&f), invoke_([](void* t, const OperationArgument& a) { (*static_cast<F*>(t))(a); }) {}
  void operator()(const OperationArgument& a) const { invoke_(target_, a); }

 private:
  void* target_;
  void (*invoke_)(void*, const OperationArgument&);
};

// A scene-data binding: call `operation` on `target` with `argument`.
struct OperationBinding {
  ComponentRefBase target;
  std::string operation;
  OperationArgument argument;
};

}  // namespace engine
