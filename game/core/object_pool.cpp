/*
 * Lends out copies of templates and takes them back for reuse. Taking goes from the template's
 * handle to a named queue and hands out its first live copy, or makes one; giving back goes from
 * the copy's handle to its entry, then either queues and deactivates the object or destroys it.
 * Both routes share objectPool, which owns the queues, and the two maps, which hold raw pointers
 * into it. Census reads the same state without changing it and sorts the known copies by whether
 * they are queued and active.
 */
#include "game/core/object_pool.h"

#include <algorithm>
#include <unordered_set>

#include "engine/data/dump_sections.h"
#include "engine/ui/rect_size.h"

namespace game {

namespace {

constexpr std::string_view kGroupSuffix = "Pool";
constexpr std::string_view kPoolRootName = "ObjectPool";
constexpr std::string_view kCanvasName = "Canvas";
constexpr std::string_view kDumpSection = "pool";

}  // namespace

void ObjectPool::Describe(engine::FieldVisitor& v) {
  constexpr engine::NumberRange kCaps{1, 1 << 20};
  v.Field("idleCap", idleCap, kCaps);
  v.Field("idleCapNames", idleCapNames);
  v.Field("idleCaps", idleCaps, kCaps);
  v.NeedsListSize("idleCaps", idleCaps.size(), idleCapNames.size());
}

engine::SceneObject& ObjectPool::GetObject(const engine::SceneObject& prefab) {
  NamedQueue& named = QueueOfTemplate(prefab);
  // Has to come before the empty check: TakeHead dereferences the front without testing it.
  DropGoneAtHead(named.queue);
  if (!named.queue.empty()) return TakeHead(named.queue);
  return MakeCopy(prefab, named);
}

void ObjectPool::PushObject(engine::SceneObject& object) {
  Copy& copy = CopyEntry(object);
  if (!copy.queued) {
    Queue& queue = copy.named->queue;
    // A sweep may make room: a queue at its cap of 30 with two destroyed copies falls to 28 and
    // accepts this object.
    if (queue.full()) DropGoneSinceSweep(queue, object.world());
    if (queue.full()) {
      ++copy.named->discarded;
      // This ends the life of `copy`, so the discard is counted first. Without the erase, Census
      // would count the object as gone as well as discarded.
      byCopy.erase(HandleKey(object));
      // Compared before Destroy, which can move the version on.
      const bool clean = queue.sweptAt == object.world().destroyVersion();
      object.world().Destroy(object);
      // What goes here was never queued: the queue stays as clean as it was.
      if (clean) queue.sweptAt = object.world().destroyVersion();
      return;
    }
    queue.push_back(object.ref());
    // An object already due for destruction can still be queued. Resetting the mark makes the next
    // push to a full queue sweep it, even if the version has not moved.
    if (IsGone(object.ref())) queue.sweptAt = Queue::kUnswept;
    copy.queued = true;
  }
  // Also reached when the object was queued already, so one switched on in the meantime goes
  // inactive again.
  object.SetActive(false);
}

void ObjectPool::OnEnable() {
  engine().dumpSections().Set(std::string(kDumpSection), [this] {
    engine::Json sizes = engine::Json::object();
    for (NamedQueue& named : objectPool) sizes[named.name] = IdleCount(named.name);
    return sizes;
  });
}

// The section's callback captures `this`, so it must not outlast the pool.
void ObjectPool::OnDisable() { engine().dumpSections().Remove(kDumpSection); }

std::size_t ObjectPool::IdleCount(const std::string& name) {
  for (NamedQueue& named : objectPool)
    if (named.name == name) {
      // Sweeps the whole queue, since destroyed copies behind the head would otherwise be counted.
      DropGone(named.queue);
      return named.queue.size();
    }
  return 0;
}

// Works in two passes: the first opens a tally per queue and collects the handles of live queued
// copies, the second puts each byCopy entry into exactly one state.
std::vector<PoolTally> ObjectPool::Census() const {
  std::vector<PoolTally> tallies;
  // Holds indices rather than pointers, because `tallies` may reallocate as it grows.
  std::unordered_map<const NamedQueue*, std::size_t> slotOf;
  std::unordered_set<std::uint64_t> queued;
  for (const NamedQueue& named : objectPool) {
    slotOf.emplace(&named, tallies.size());
    PoolTally& tally = tallies.emplace_back();
    tally.name = named.name;
    tally.made = named.made;
    tally.adopted = named.adopted;
    tally.discarded = named.discarded;
    named.queue.ForEach([&](const engine::ObjectRef& ref) {
      if (IsGone(ref)) return;
      queued.insert(HandleKey(*ref));
      if (!byCopy.contains(HandleKey(*ref))) ++tally.unknownIdle;
    });
  }
  const engine::World& world = object().world();
  for (const auto& [key, entry] : byCopy) {
    // `at` finds its slot because entries point into objectPool, from which no queue is removed.
    PoolTally& tally = tallies[slotOf.at(entry.named)];
    const engine::SceneObject* copy = world.Resolve(ObjectIdOf(key));
    // Tested first, so a copy destroyed while queued counts as gone, not idle.
    if (!copy || copy->destroyPending()) {
      ++tally.gone;
    } else if (queued.contains(key)) {
      ++(copy->activeSelf() ? tally.busyIdle : tally.idle);
    } else {
      ++(copy->activeSelf() ? tally.taken : tally.strays);
    }
  }
  return tallies;
}

// Undoes HandleKey: the narrowing cast keeps the low 32 bits, the shift brings down the high ones.
engine::ObjectId ObjectPool::ObjectIdOf(std::uint64_t key) {
  return engine::ObjectId{.index = static_cast<std::uint32_t>(key), .generation = static_cast<std::uint32_t>(key >> 32)};
}

// Generation fills the high half and index the low: generation 1, index 5 gives 4294967301. Two
// ids with the same index but different generations therefore get different keys.
std::uint64_t ObjectPool::HandleKey(const engine::SceneObject& object) {
  const engine::ObjectId id = object.ref().id();
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

ObjectPool::NamedQueue& ObjectPool::QueueNamed(std::string_view name) {
  for (NamedQueue& named : objectPool)
    if (named.name == name) return named;
  // The cap is read once, when the queue is made; later changes to the cap fields do not reach it.
  return objectPool.emplace_back(NamedQueue{std::string(name), Queue(IdleCapOf(name))});
}

// At least one: a fresh copy passes through its queue on the way out.
std::size_t ObjectPool::IdleCapOf(std::string_view name) const {
  // Stops at the shorter list, and the first match wins. With names {"Bullet"} and caps {200},
  // "Bullet" gets 200 and other names get idleCap.
  for (std::size_t i = 0; i < idleCapNames.size() && i < idleCaps.size(); ++i)
    if (idleCapNames[i] == name) return static_cast<std::size_t>(std::max(idleCaps[i], 1));
  return static_cast<std::size_t>(std::max(idleCap, 1));
}

// Templates of the same name share a queue.
ObjectPool::NamedQueue& ObjectPool::QueueOfTemplate(const engine::SceneObject& prefab) {
  if (auto found = byTemplate.find(HandleKey(prefab)); found != byTemplate.end()) return *found->second;
  NamedQueue& named = QueueNamed(prefab.name());
  byTemplate.emplace(HandleKey(prefab), &named);
  return named;
}

// An object the pool did not make goes under its name without "(Clone)", and is remembered.
ObjectPool::Copy& ObjectPool::CopyEntry(const engine::SceneObject& copy) {
  if (auto found = byCopy.find(HandleKey(copy)); found != byCopy.end()) return found->second;
  NamedQueue& named = QueueNamed(KeyOf(copy.name()));
  // Counted once per object, since later calls find the entry made below.
  ++named.adopted;
  return byCopy.emplace(HandleKey(copy), Copy{&named}).first->second;
}

std::string ObjectPool::KeyOf(const std::string& objectName) {
  return engine::World::OriginalName(objectName);
}

// Destroyed, or about to be at the end of this frame.
bool ObjectPool::IsGone(const engine::ObjectRef& ref) {
  const engine::SceneObject* object = ref.get();
  return !object || object->destroyPending();
}

void ObjectPool::DropGone(Queue& queue) {
  queue.RemoveIf(IsGone);
}

// A full queue is swept only when something may have gone since its last sweep, so that a long
// burst of give-backs to a full queue does not scan it each time.
void ObjectPool::DropGoneSinceSweep(Queue& queue, const engine::World& world) {
  const std::uint64_t version = world.destroyVersion();
  if (queue.sweptAt == version) return;
  DropGone(queue);
  queue.sweptAt = version;
}

void ObjectPool::DropGoneAtHead(Queue& queue) {
  while (!queue.empty() && IsGone(queue.front())) queue.pop_front();
}

// Needs a queue whose head is live. The flag is cleared so that the next PushObject queues the
// copy again.
engine::SceneObject& ObjectPool::TakeHead(Queue& queue) {
  engine::SceneObject& object = *queue.front();
  queue.pop_front();
  if (auto copy = byCopy.find(HandleKey(object)); copy != byCopy.end()) copy->second.queued = false;
  object.SetActive(true);
  return object;
}

engine::SceneObject& ObjectPool::MakeCopy(const engine::SceneObject& prefab, NamedQueue& named) {
  engine::SceneObject& copy = object().world().Instantiate(prefab, prefab.position(), prefab.rotation());
  // Registered before PushObject; otherwise CopyEntry would find no entry and count the copy as
  // adopted too.
  byCopy.emplace(HandleKey(copy), Copy{&named});
  ++named.made;
  PushObject(copy);
  copy.SetParent(&GroupFor(prefab, named.name), true);
  return TakeHead(named.queue);
}

engine::SceneObject& ObjectPool::GroupFor(const engine::SceneObject& prefab, const std::string& key) {
  const std::string groupName = key + std::string(kGroupSuffix);
  // Called for its effect: the root then exists even if the first copy is an interface one.
  PoolRoot();
  if (prefab.GetComponent<engine::RectSize>()) return InterfaceGroup(groupName);
  return WorldGroup(groupName);
}

// First among the Canvas's children, so that interface copies are drawn beneath the panels.
engine::SceneObject& ObjectPool::InterfaceGroup(const std::string& groupName) {
  engine::World& world = object().world();
  // The path accepts only a group under the Canvas, while WorldGroup searches by name alone.
  if (engine::SceneObject* group = world.FindPath(std::string(kCanvasName) + "/" + groupName)) return *group;
  engine::SceneObject* canvas = world.Find(kCanvasName);
  // Without a Canvas, interface copies are grouped like world copies.
  if (!canvas) return WorldGroup(groupName);
  engine::SceneObject& group = world.CreateObject(groupName, canvas);
  group.SetSiblingIndex(0);
  return group;
}

engine::SceneObject& ObjectPool::WorldGroup(const std::string& groupName) {
  engine::World& world = object().world();
  if (engine::SceneObject* group = world.Find(groupName)) return *group;
  return world.CreateObject(groupName, &PoolRoot());
}

engine::SceneObject& ObjectPool::PoolRoot() {
  // Made on first use, and again if the reference no longer resolves.
  if (!pool) pool = object().world().CreateObject(std::string(kPoolRootName)).ref();
  return *pool;
}

}  // namespace game
