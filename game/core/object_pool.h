#pragma once
// The scene-wide pool of reusable copies (bullets, enemies, orbs, numbers, effects). For each
// template name it keeps a first-in-first-out queue of idle, inactive copies, at most the name's
// idle cap of them (scene data: `idleCap` for every name, `idleCaps` for the names listed in
// `idleCapNames`), and files the copies it makes under "<name>Pool" groups: world copies under
// the top-level "ObjectPool", interface copies (templates with a RectSize) first under "Canvas".
// The pool restores nothing on a take: the taker places and sets up what it gets.
//
// Queues go by name, but the pool finds them by handle: the template's when taking, the copy's
// when giving back (copies it made remember their queue), so that a cycle of taking and giving
// back never builds a string nor touches the heap, however long the name. Each copy also
// remembers whether it is queued, so giving back costs the same with ten idle copies or ten
// thousand; copies destroyed while queued are dropped when they reach the head of the queue.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/singleton.h"
#include "game/core/idle_queue.h"
#include "game/core/pool_tally.h"

namespace game {

class ObjectPool : public engine::Behaviour {
  ENGINE_COMPONENT(ObjectPool)
 public:
  // The idle cap of a name that the scene data gives none.
  static constexpr std::int32_t kDefaultIdleCap = 30;
  std::int32_t idleCap = kDefaultIdleCap;
  std::vector<std::string> idleCapNames;
  std::vector<std::int32_t> idleCaps;  // one per name in idleCapNames
  void Describe(engine::FieldVisitor& v) override;

  static ObjectPool* Instance() { return engine::Instance<ObjectPool>(); }

  // An active copy of `prefab`: the earliest given back under its name, or a new one.
  engine::SceneObject& GetObject(const engine::SceneObject& prefab);
  // Deactivates and queues `object` under its name without "(Clone)"; destroys it instead when
  // that queue is full. Giving back an object that is already queued changes nothing.
  void PushObject(engine::SceneObject& object);

  // Idle copies kept under `name` (destroyed ones not counted).
  std::size_t IdleCount(const std::string& name);
  // The account of every kind, in the order the kinds were first used (see PoolTally).
  std::vector<PoolTally> Census() const;

  // While the pool is in the scene, the dump carries its queue sizes as the section "pool".
  void OnEnable() override;
  void OnDisable() override;

 private:
  using Queue = IdleQueue;
  struct NamedQueue {
    std::string name;
    Queue queue;
    std::size_t made = 0, adopted = 0, discarded = 0;
  };
  struct Copy {
    NamedQueue* named;
    bool queued = false;
  };

  static std::string KeyOf(const std::string& objectName);
  static std::uint64_t HandleKey(const engine::SceneObject& object);
  static engine::ObjectId ObjectIdOf(std::uint64_t key);
  // The queue of that name, made on first use.
  NamedQueue& QueueNamed(std::string_view name);
  NamedQueue& QueueOfTemplate(const engine::SceneObject& prefab);
  Copy& CopyEntry(const engine::SceneObject& copy);
  std::size_t IdleCapOf(std::string_view name) const;
  static bool IsGone(const engine::ObjectRef& ref);
  static void DropGone(Queue& queue);
  static void DropGoneAtHead(Queue& queue);
  static void DropGoneSinceSweep(Queue& queue, const engine::World& world);
  engine::SceneObject& TakeHead(Queue& queue);
  engine::SceneObject& MakeCopy(const engine::SceneObject& prefab, NamedQueue& queue);
  engine::SceneObject& GroupFor(const engine::SceneObject& prefab, const std::string& key);
  engine::SceneObject& InterfaceGroup(const std::string& groupName);
  engine::SceneObject& WorldGroup(const std::string& groupName);
  engine::SceneObject& PoolRoot();

  std::deque<NamedQueue> objectPool;  // a deque: queues never move
  std::unordered_map<std::uint64_t, NamedQueue*> byTemplate;
  std::unordered_map<std::uint64_t, Copy> byCopy;
  engine::ObjectRef pool;
};

}  // namespace game
