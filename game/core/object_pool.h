#pragma once
// The scene-wide pool of reusable copies (bullets, enemies, orbs, numbers, effects). For each
// template name it keeps a first-in-first-out queue of idle, inactive copies, at most
// kMaxIdlePerName of them, and files the copies it makes under "<name>Pool" groups: world copies
// under the top-level "ObjectPool", interface copies (templates with a RectSize) first under
// "Canvas". The pool restores nothing on a take: the taker places and sets up what it gets.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/scene/singleton.h"
#include "game/core/idle_queue.h"

namespace game {

class ObjectPool : public engine::Behaviour {
  ENGINE_COMPONENT(ObjectPool)
 public:
  static constexpr std::size_t kMaxIdlePerName = IdleQueue::kCapacity;

  static ObjectPool* Instance() { return engine::Instance<ObjectPool>(); }

  // An active copy of `prefab`: the earliest given back under its name, or a new one.
  engine::SceneObject& GetObject(const engine::SceneObject& prefab);
  // Deactivates and queues `object` under its name without "(Clone)"; destroys it instead when
  // that queue is full. Giving back an object that is already queued changes nothing.
  void PushObject(engine::SceneObject& object);

  // Idle copies kept under `name` (destroyed ones not counted).
  std::size_t IdleCount(const std::string& name);

  // While the pool is in the scene, the dump carries its queue sizes as the section "pool".
  void OnEnable() override;
  void OnDisable() override;

 private:
  using Queue = IdleQueue;

  static std::string KeyOf(const std::string& objectName);
  // The queue of an object's name, found without building a string when the name only ends in
  // "(Clone)"s (every copy the pool makes), so that giving back allocates nothing.
  Queue& QueueOf(const std::string& objectName);
  static bool IsGone(const engine::ObjectRef& ref);
  static void DropGone(Queue& queue);
  static engine::SceneObject& TakeHead(Queue& queue);
  engine::SceneObject& MakeCopy(const engine::SceneObject& prefab, const std::string& key);
  engine::SceneObject& GroupFor(const engine::SceneObject& prefab, const std::string& key);
  engine::SceneObject& InterfaceGroup(const std::string& groupName);
  engine::SceneObject& WorldGroup(const std::string& groupName);
  engine::SceneObject& PoolRoot();

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, Queue, NameHash, std::equal_to<>> objectPool;
  engine::ObjectRef pool;
};

}  // namespace game
