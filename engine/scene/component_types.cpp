/*
 * Numbers component classes in order of request and remembers the type_info of those below
 * kCapacity; later ones still get a number, but TypeOf returns null for them.
 */
#include "engine/scene/component_types.h"

#include <array>

namespace engine {

namespace {
std::atomic<std::uint32_t> numbered{0};
std::array<std::atomic<const std::type_info*>, ComponentTypes::kCapacity> types{};
}  // namespace

std::uint32_t ComponentTypes::Next(const std::type_info& type) {
  const std::uint32_t index = numbered.fetch_add(1, std::memory_order_relaxed);
  // The release store pairs with TypeOf's acquire load.
  if (index < kCapacity) types[index].store(&type, std::memory_order_release);
  return index;
}

const std::type_info* ComponentTypes::TypeOf(std::uint32_t index) {
  return index < kCapacity ? types[index].load(std::memory_order_acquire) : nullptr;
}

}  // namespace engine
