/*
 * Checks the pool that lends out copies of templates and takes them back: the order of reuse, the
 * limit on idle copies, where copies are filed, and the census that accounts for them. Copies are
 * queued by name, with the clone suffix removed, and GetObject takes the oldest idle one before it
 * makes another. The tests keep what they took, push some back, step the engine where a
 * destruction has to take effect, and compare addresses or counts.
 */
#include "game/core/object_pool.h"

#include <string>
#include <vector>

#include "run_scene.h"

namespace game {
namespace {

// Records the hooks of a pooled copy, and what its maker had set up when Start ran.
class PooledProbe : public engine::Behaviour {
  ENGINE_COMPONENT(PooledProbe)
 public:
  // Points to the test's own list. A copy takes the pointer over from its template, so it must be
  // set before a copy is made, as the hooks write through it unchecked.
  std::vector<std::string>* hooks = nullptr;
  float speed = 0;
  // Starts at −1, which no test sets as a speed, so a Start that has not run can be told from one
  // that saw 0.
  float speedAtStart = -1;
  void OnEnable() override { hooks->push_back("enable"); }
  void OnDisable() override { hooks->push_back("disable"); }
  void Start() override { speedAtStart = speed; }
};

class Pool : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    pool = &AddPool();
    bullet = &world.CreateTemplate("Bullet");
    // Away from the origin, so that a copy placed by its template differs from one left at the
    // default place.
    bullet->SetPosition({1, 2, 0});
  }
  ObjectPool* pool = nullptr;
  engine::SceneObject* bullet = nullptr;
};

TEST_F(Pool, HandsOutTheEarliestGivenBackAndMakesFreshCopiesOtherwise) {
  engine::SceneObject& a = pool->GetObject(*bullet);
  engine::SceneObject& b = pool->GetObject(*bullet);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.name(), "Bullet(Clone)");
  EXPECT_TRUE(a.activeSelf());
  EXPECT_EQ(a.position(), (engine::Vec3{1, 2, 0})) << "a fresh copy starts at the template's place";

  a.SetPosition({9, 9, 0});
  // b goes back before a, so b must come out first although a was made first.
  pool->PushObject(b);
  pool->PushObject(a);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(&pool->GetObject(*bullet), &b);
  engine::SceneObject& again = pool->GetObject(*bullet);
  EXPECT_EQ(&again, &a);
  EXPECT_TRUE(again.activeSelf());
  EXPECT_EQ(again.position(), (engine::Vec3{9, 9, 0})) << "the pool restores nothing";

  // Another template of the same name shares the queue.
  pool->PushObject(a);
  // This template is a different object, so getting a back shows that the queue goes by name and
  // not by template.
  EXPECT_EQ(&pool->GetObject(world.CreateTemplate("Bullet")), &a);
}

TEST_F(Pool, KeepsAtMostThirtyIdleCopiesPerName) {
  std::vector<engine::SceneObject*> taken;
  // All 31 are out at once. Taking and giving back one at a time would reuse a single copy and not
  // reach the limit.
  for (int i = 0; i < 31; ++i) taken.push_back(&pool->GetObject(*bullet));
  for (engine::SceneObject* copy : taken) pool->PushObject(*copy);
  // A reference, because it turns false once its object is destroyed, where a plain pointer would
  // dangle.
  const engine::ObjectRef last = taken.back()->ref();
  engine.Step();
  EXPECT_FALSE(last) << "the 31st is destroyed";
  EXPECT_EQ(pool->IdleCount("Bullet"), static_cast<std::size_t>(ObjectPool::kDefaultIdleCap));
}

TEST_F(Pool, IdleCapsComeFromTheDataPerNameWithADefaultForTheRest) {
  pool->idleCap = 2;
  // The two lists run side by side: the name at an index has the cap at the same index. Names not
  // listed, such as Bullet, get idleCap.
  pool->idleCapNames = {"Orb"};
  pool->idleCaps = {5};
  engine::SceneObject& orb = world.CreateTemplate("Orb");
  struct Case {
    engine::SceneObject* prefab;
    std::string name;
    std::size_t kept;
  };
  for (const Case& c : {Case{bullet, "Bullet", 2}, Case{&orb, "Orb", 5}}) {
    std::vector<engine::ObjectRef> taken;
    // Eight is more than either cap, so both names have copies to destroy: six Bullets and three
    // Orbs.
    for (int i = 0; i < 8; ++i) taken.push_back(pool->GetObject(*c.prefab).ref());
    for (const engine::ObjectRef& copy : taken) pool->PushObject(*copy);
    engine.Step();
    EXPECT_EQ(pool->IdleCount(c.name), c.kept) << c.name;
    std::size_t alive = 0;
    for (const engine::ObjectRef& copy : taken) alive += copy ? 1 : 0;
    EXPECT_EQ(alive, c.kept) << c.name << ": the copies beyond the cap are destroyed";
  }
}

TEST_F(Pool, FilesWorldCopiesUnderObjectPoolAndInterfaceCopiesFirstUnderCanvas) {
  AddCanvas();
  engine::SceneObject& number = world.CreateTemplate("Number");
  // A RectSize on the template is what makes its copies interface copies and sends them to the
  // canvas.
  number.AddComponent<engine::RectSize>();

  engine::SceneObject& shot = pool->GetObject(*bullet);
  engine::SceneObject& shown = pool->GetObject(number);
  ASSERT_NE(shot.parent(), nullptr);
  EXPECT_EQ(shot.parent()->path(), "ObjectPool/BulletPool");
  EXPECT_EQ(shown.parent()->path(), "Canvas/NumberPool");
  EXPECT_EQ(canvas->child(0), shown.parent()) << "interface groups go first, beneath the panels";

  EXPECT_EQ(pool->GetObject(*bullet).parent(), shot.parent()) << "one group per name";
  EXPECT_EQ(world.FindPath("ObjectPool")->childCount(), 1u);
}

TEST_F(Pool, FreshCopyIsEnabledTwiceAndStartsAfterItsMakerSetItUp) {
  std::vector<std::string> hooks;
  bullet->AddComponent<PooledProbe>().hooks = &hooks;

  engine::SceneObject& copy = pool->GetObject(*bullet);
  auto& probe = *copy.GetComponent<PooledProbe>();
  // Set after GetObject returns but before the next step, which is when Start runs, so Start must
  // see 7 and not the template's 0.
  probe.speed = 7;
  // Making the copy enables it once; the pool then switches it off and on again as it hands it
  // out.
  EXPECT_EQ(hooks, (std::vector<std::string>{"enable", "disable", "enable"}));
  engine.Step();
  EXPECT_EQ(probe.speedAtStart, 7);

  pool->PushObject(copy);
  pool->GetObject(*bullet);
  // Giving back adds a disable and the second take an enable: 3 + 2 = 5.
  EXPECT_EQ(hooks.size(), 5u) << "each later take enables once";
}

TEST_F(Pool, GivesBackForeignObjectsInPlaceAndSkipsDoublesAndDestroyedCopies) {
  engine::SceneObject& shelf = world.CreateObject("Shelf");
  engine::SceneObject& crate = world.CreateObject("Crate", &shelf);
  // This crate was not made by the pool. It is queued all the same, but stays under its shelf and
  // is not moved to a group.
  pool->PushObject(crate);
  EXPECT_EQ(crate.parent(), &shelf);
  EXPECT_EQ(&pool->GetObject(world.CreateTemplate("Crate")), &crate);

  engine::SceneObject& a = pool->GetObject(*bullet);
  engine::SceneObject& b = pool->GetObject(*bullet);
  pool->PushObject(a);
  // If both were queued, two later takers would be given the same object.
  pool->PushObject(a);
  EXPECT_EQ(pool->IdleCount("Bullet"), 1u) << "a double give-back is queued once";

  pool->PushObject(b);
  // No step follows, so the pool has to recognise the destroyed copy at once and pass over it to
  // b.
  world.Destroy(a);
  EXPECT_EQ(&pool->GetObject(*bullet), &b) << "a copy destroyed while queued is never handed out";
}

TEST_F(Pool, FilesACopyUnderItsNameWithEveryCloneRemoved) {
  engine::SceneObject& plain = world.CreateObject("Crate");
  engine::SceneObject& copy = world.CreateObject("Crate(Clone)");
  engine::SceneObject& copyOfCopy = world.CreateObject("Crate(Clone)(Clone)");
  // The suffix is removed from the middle of a name too, so this one also becomes Crate.
  engine::SceneObject& inside = world.CreateObject("Cr(Clone)ate");
  for (engine::SceneObject* object : {&plain, &copy, &copyOfCopy, &inside}) pool->PushObject(*object);
  EXPECT_EQ(pool->IdleCount("Crate"), 4u);
  EXPECT_EQ(&pool->GetObject(world.CreateTemplate("Crate")), &plain);
}

TEST_F(Pool, CensusAccountsForEveryCopyAndNamesTheLostOnes) {
  std::vector<engine::SceneObject*> taken;
  for (int i = 0; i < 34; ++i) taken.push_back(&pool->GetObject(*bullet));
  for (int i = 0; i < 31; ++i) pool->PushObject(*taken[i]);  // the 31st is discarded
  world.Destroy(*taken[31]);                                 // the game destroys one in use
  pool->PushObject(world.CreateObject("Bullet"));            // a scene object, to a full queue
  engine.Step();

  std::vector<PoolTally> census = pool->Census();
  // The adopted object is named Bullet as well, so there is one tally for all of them.
  ASSERT_EQ(census.size(), 1u);
  PoolTally tally = census.front();
  // 34 made and 1 adopted are 35 objects. They end as 2 discarded (the 31st return and the adopted
  // one, both over the cap), 1 destroyed in use, 30 idle and 2 still taken, which is 35 again.
  EXPECT_EQ(tally.made, 34u);
  EXPECT_EQ(tally.adopted, 1u);
  EXPECT_EQ(tally.discarded, 2u);
  EXPECT_EQ(tally.gone, 1u);
  EXPECT_EQ(tally.idle, 30u);
  EXPECT_EQ(tally.taken, 2u);
  EXPECT_EQ(tally.Problem(), "") << tally.Summary();

  // Neither change goes through the pool, so the counts still balance; only comparing each copy's
  // active state with its place in the pool brings them to light.
  taken[32]->SetActive(false);  // deactivated instead of given back
  taken[0]->SetActive(true);    // queued, yet back in play
  tally = pool->Census().front();
  EXPECT_EQ(tally.strays, 1u);
  EXPECT_EQ(tally.busyIdle, 1u);
  EXPECT_TRUE(tally.Balanced());
  EXPECT_EQ(tally.Problem(),
            "Bullet: 1 out of the pool and inactive (deactivated without being given back); 1 queued as idle while active");
}

TEST_F(Pool, InstanceFindsTheCurrentPoolAfterTheCachedOneIsGone) {
  EXPECT_EQ(ObjectPool::Instance(), pool);
  // Instance must not hand out the destroyed pool it found before: it gives null while there is
  // none and then finds the new one without being told.
  world.Destroy(pool->object());
  engine.Step();
  EXPECT_EQ(ObjectPool::Instance(), nullptr);
  ObjectPool& replacement = AddPool();
  EXPECT_EQ(ObjectPool::Instance(), &replacement);
}

}  // namespace
}  // namespace game
