#pragma once
// Numbers every concrete component class (through ENGINE_COMPONENT) and remembers, per target
// class, which of those numbers are that class, so that looking a component up by class costs
// a table read instead of a dynamic_cast. The answer for a pair is found once, by dynamic_cast,
// and kept; classes numbered beyond the table's size are always cast.

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;

class ComponentTypes {
 public:
  static constexpr std::uint32_t kCapacity = 1024;

  template <class Type>
  static std::uint32_t IndexOf() {
    static const std::uint32_t index = Next(typeid(Type));
    return index;
  }

  // `component` as a T, or null; the same answer as dynamic_cast.
  template <class T>
  static T* Cast(Component* component);

 private:
  enum Answer : std::uint8_t { kUnknown, kIsA, kIsNot };
  static std::uint32_t Next(const std::type_info& type);
  // The class numbered `index`, as ENGINE_COMPONENT named it.
  static const std::type_info* TypeOf(std::uint32_t index);

  template <class T>
  static std::atomic<std::uint8_t>* AnswersFor() {
    static std::atomic<std::uint8_t> answers[kCapacity]{};
    return answers;
  }
};

}  // namespace engine
