#pragma once
// The scene-wide pool of reusable copies (bullets, enemies, orbs, numbers, effects). For each
// template name it keeps a first-in-first-out queue of idle, inactive copies, at most
// kMaxIdlePerName of them, and files the copies it makes under "<name>Pool" groups: world copies
// under the top-level "ObjectPool", interface copies (templates with a RectSize) first under
// "Canvas". The pool restores nothing on a take: the taker places and sets up what it gets.

#include <cstddef>
#include <functional>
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

  // Looked up by a view of the name, so that giving back never builds a string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };

  // The name without "(Clone)": a view into the name itself when it ends in a single "(Clone)";
  // a name with it elsewhere or more than once is rewritten into `spelled`.
  static std::string_view KeyOf(const std::string& objectName, std::string& spelled);
  Queue& QueueFor(std::string_view key);
  static bool IsGone(const engine::ObjectRef& ref);
  static void DropGone(Queue& queue);
  static engine::SceneObject& TakeHead(Queue& queue);
  engine::SceneObject& MakeCopy(const engine::SceneObject& prefab, const std::string& key);
  engine::SceneObject& GroupFor(const engine::SceneObject& prefab, const std::string& key);
  engine::SceneObject& InterfaceGroup(const std::string& groupName);
  engine::SceneObject& WorldGroup(const std::string& groupName);
  engine::SceneObject& PoolRoot();

  std::unordered_map<std::string, Queue, KeyHash, std::equal_to<>> objectPool;
  engine::ObjectRef pool;
};

}  // namespace game
