#pragma once
// State kept per owner and looked up by its type, one value of each type: the engine keeps what
// lasts as long as it runs (the trial characters), a world what lasts as long as its scene (its
// cameras, a count of shown numbers). A value is made on first use and goes with its owner, so
// nothing of the kind lives in statics and two engines in one process never share it.

#include <cstddef>
#include <vector>

namespace engine {

class TypeContext {
 public:
  TypeContext() = default;
  TypeContext(const TypeContext&) = delete;
  TypeContext& operator=(const TypeContext&) = delete;
  ~TypeContext();

  // The owner's T, default-made the first time it is asked for.
  template <class T>
  T& Get() {
    const std::size_t number = NumberOf<T>();
    if (number >= values_.size()) values_.resize(number + 1);
    Value& value = values_[number];
    if (!value.object) {
      value = {new T(), [](void* object) { delete static_cast<T*>(object); }};
      made_.push_back(number);
    }
    return *static_cast<T*>(value.object);
  }

  // The owner's T if it has been made, else null.
  template <class T>
  T* Find() const {
    const std::size_t number = NumberOf<T>();
    return number < values_.size() ? static_cast<T*>(values_[number].object) : nullptr;
  }

 private:
  struct Value {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };

  // Types are numbered once per process, on first use; the number only places the value.
  static std::size_t NextNumber();
  template <class T>
  static std::size_t NumberOf() {
    static const std::size_t number = NextNumber();
    return number;
  }

  std::vector<Value> values_;
  std::vector<std::size_t> made_;  // in the order made; they go in the reverse order
};

}  // namespace engine
