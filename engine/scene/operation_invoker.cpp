/*
 * Finds or calls an operation by running the component's own Describe with a visitor that reacts
 * only to the wanted name. Nothing is cached, so each request walks the whole declaration.
 */
#include "engine/scene/operation_invoker.h"

#include "engine/scene/component.h"

namespace engine {
namespace {
class OperationFinder final : public FieldVisitor {
 public:
  OperationFinder(std::string_view name, const OperationArgument* argument) : name_(name), argument_(argument) {}
  using FieldVisitor::Field;
  using FieldVisitor::Operation;

  void Operation(std::string_view name, ArgKind kind, OperationRef call) override {
    // The first declaration of a name wins; later duplicates are ignored. The call happens inside
    // Describe, while the callable that `call` points to still exists.
    if (found_ || name != name_) return;
    found_ = true;
    kind_ = kind;
    if (argument_) call(*argument_);
  }
  bool found() const { return found_; }
  ArgKind kind() const { return kind_; }

 private:
  std::string_view name_;
  const OperationArgument* argument_;
  bool found_ = false;
  ArgKind kind_ = ArgKind::None;
};
}  // namespace

bool OperationInvoker::Invoke(Component& component, std::string_view operation, const OperationArgument& argument) {
  OperationFinder finder(operation, &argument);
  component.Describe(finder);
  return finder.found();
}

bool OperationInvoker::Invoke(const OperationBinding& binding) {
  Component* target = binding.target.getBase();
  return target && Invoke(*target, binding.operation, binding.argument);
}

bool OperationInvoker::Find(Component& component, std::string_view operation, ArgKind& kind) {
  // The null argument makes the finder look without calling. `kind` becomes None when nothing
  // matches.
  OperationFinder finder(operation, nullptr);
  component.Describe(finder);
  kind = finder.kind();
  return finder.found();
}

}  // namespace engine
