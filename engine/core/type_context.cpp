/*
 * Destroys an owner's values newest first, so one may still use those made before it, and numbers
 * the types.
 */
#include "engine/core/type_context.h"

#include <atomic>

namespace engine {

TypeContext::~TypeContext() {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
    Value& value = values_[*it];
    value.destroy(value.object);
    value.object = nullptr;
  }
}

std::size_t TypeContext::NextNumber() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace engine
