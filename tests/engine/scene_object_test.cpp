#include <gtest/gtest.h>

#include "engine/engine.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

class Linker : public Behaviour {
  ENGINE_COMPONENT(Linker)
 public:
  ObjectRef target;
  Ref<Linker> peer;
  TemplateRef spawn;
  std::vector<ObjectRef> list;
  void Describe(FieldVisitor& v) override {
    v.Field("target", target);
    v.Field("peer", peer);
    v.Field("spawn", spawn);
    v.Field("list", list);
  }
};

class Mover : public Behaviour {
  ENGINE_COMPONENT(Mover)
};
class Sprinter : public Mover {
  ENGINE_COMPONENT(Sprinter)
};

class SceneObjects : public ::testing::Test {
 protected:
  Engine engine;
  World& world = engine.world();
};

TEST_F(SceneObjects, WorldTransformComposesThroughRotatedScaledParents) {
  SceneObject& parent = world.CreateObject("Turret");
  parent.SetLocalPosition({2, 1, 0});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2, 1});
  SceneObject& child = world.CreateObject("Muzzle", &parent);
  child.SetLocalPosition({1, 0, 0});

  ExpectNear(child.position(), {2, 3, 0});
  EXPECT_NEAR(child.rotation(), 90, kEps);
  ExpectNear(child.lossyScale(), {2, 2, 1});

  // Moving the parent moves the child; setting a world position goes back through the parent.
  parent.SetPosition({0, 0, 0});
  ExpectNear(child.position(), {0, 2, 0});
  child.SetPosition({-4, 0, 0});
  ExpectNear(child.localPosition(), {0, 2, 0});

  // Re-parenting keeps the world values by default.
  child.SetParent(nullptr);
  ExpectNear(child.position(), {-4, 0, 0});
  ExpectNear(child.localScale(), {2, 2, 1});
  EXPECT_NEAR(child.localRotation(), 90, kEps);
}

// Under a parent of zero scale every local position lands on the parent: the position read back
// is that one, and it stays put when the parent changes again.
TEST_F(SceneObjects, SetPositionUnderAZeroScaleParentReadsBackWhereTheObjectIs) {
  SceneObject& parent = world.CreateObject("Shrunk");
  parent.SetPosition({1, 1, 0});
  parent.SetLocalScale({0, 0, 0});
  SceneObject& child = world.CreateObject("Child", &parent);
  (void)child.position();  // a valid cache, as in play
  child.SetPosition({5, 5, 0});
  const Vec3 placed = child.position();
  ExpectNear(placed, {1, 1, 0});
  parent.SetLocalRotation(30);
  ExpectNear(child.position(), placed);
}

TEST_F(SceneObjects, LookUpsByNamePathAndHierarchyOrder) {
  SceneObject& canvas = world.CreateObject("Canvas");
  SceneObject& panel = world.CreateObject("操作面板", &canvas);
  SceneObject& bar = world.CreateObject("装弹条", &panel);
  SceneObject& prefab = world.CreateTemplate("装弹条");
  (void)prefab;

  EXPECT_EQ(world.FindPath("Canvas/操作面板/装弹条"), &bar);
  EXPECT_EQ(world.FindPath("Canvas/操作面板/missing"), nullptr);
  EXPECT_EQ(world.Find("装弹条"), &bar) << "templates are never found";
  EXPECT_EQ(bar.path(), "Canvas/操作面板/装弹条");

  panel.SetActive(false);
  EXPECT_EQ(world.Find("装弹条"), nullptr) << "by name: active objects only";
  EXPECT_EQ(world.FindPath("Canvas/操作面板/装弹条"), &bar) << "by path: active or not";

  // Two active objects of one name: the first in hierarchy order wins, not the first made.
  SceneObject& late = world.CreateObject("Target");
  SceneObject& holder = world.CreateObject("Holder");
  world.CreateObject("Target", &holder);
  late.SetParent(&holder);  // now the second child of Holder, after the other Target
  EXPECT_EQ(world.Find("Target"), holder.child(0));

  // Many of one name, some renamed or destroyed out of order: still the first in hierarchy order.
  std::vector<SceneObject*> clones;
  for (int i = 0; i < 6; ++i) clones.push_back(&world.CreateObject("Clone"));
  clones[0]->SetName("Renamed");
  world.Destroy(*clones[2]);
  world.ProcessDestroys(0);
  EXPECT_EQ(world.Find("Clone"), clones[1]);
  world.Destroy(*clones[1]);
  world.ProcessDestroys(0);
  clones[5]->SetActive(false);
  EXPECT_EQ(world.Find("Clone"), clones[3]);
  EXPECT_EQ(world.Find("Renamed"), clones[0]);

  // An ancestor comes before its descendants; a shallow object in a later subtree after a deep
  // one in an earlier subtree.
  SceneObject& outer = world.CreateObject("Nest");
  SceneObject& inner = world.CreateObject("Nest", &world.CreateObject("Mid", &outer));
  EXPECT_EQ(world.Find("Nest"), &outer);
  outer.SetName("Outer");
  world.CreateObject("Nest");
  EXPECT_EQ(world.Find("Nest"), &inner);
}

TEST_F(SceneObjects, ComponentLookUpByClassFindsTheFirstThatIsOneAndAnswersAlikeEveryTime) {
  SceneObject& plain = world.CreateObject("Plain");
  Mover& mover = plain.AddComponent<Mover>();
  SceneObject& fast = world.CreateObject("Fast");
  Linker& linker = fast.AddComponent<Linker>();
  Sprinter& sprinter = fast.AddComponent<Sprinter>();
  Mover& second = fast.AddComponent<Mover>();
  (void)second;
  for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the remembered answers
    EXPECT_EQ(plain.GetComponent<Mover>(), &mover);
    EXPECT_EQ(plain.GetComponent<Sprinter>(), nullptr) << "a base is not the derived class";
    EXPECT_EQ(plain.GetComponent<Linker>(), nullptr);
    EXPECT_EQ(fast.GetComponent<Mover>(), &sprinter) << "the derived one comes first";
    EXPECT_EQ(fast.GetComponent<Sprinter>(), &sprinter);
    EXPECT_EQ(fast.GetComponent<Behaviour>(), &linker);
    EXPECT_EQ(fast.GetComponent<Component>(), &linker);
  }
}

TEST_F(SceneObjects, InstantiateCopiesDeeplyAndRemapsReferencesInsideTheCopy) {
  SceneObject& outside = world.CreateObject("Crystal");
  SceneObject& bulletTemplate = world.CreateTemplate("Thunder");
  SceneObject& prefab = world.CreateTemplate("Enemy");
  prefab.SetTag("enemy");
  prefab.SetLayer(3);
  SceneObject& status = world.CreateObject("Status", &prefab);
  status.SetLocalPosition({0, 1, 0});
  Linker& root = prefab.AddComponent<Linker>();
  Linker& inner = status.AddComponent<Linker>();
  root.target = ObjectRef(&status);
  root.peer = Ref<Linker>(&inner);
  root.spawn = TemplateRef(&bulletTemplate);
  root.list = {ObjectRef(&status), ObjectRef(&outside)};
  inner.target = ObjectRef(&outside);
  inner.peer = Ref<Linker>(&root);

  SceneObject& copy = world.Instantiate(prefab, Vec3{5, 0, 0}, 0);
  SceneObject* copiedStatus = copy.child(0);
  ASSERT_NE(copiedStatus, nullptr);
  EXPECT_EQ(copy.name(), "Enemy(Clone)");
  EXPECT_EQ(copiedStatus->name(), "Status") << "only the root gets the suffix";
  EXPECT_EQ(copy.tag(), "enemy");
  EXPECT_EQ(copy.layer(), 3);
  ExpectNear(copiedStatus->position(), {5, 1, 0});

  auto* copiedRoot = copy.GetComponent<Linker>();
  auto* copiedInner = copiedStatus->GetComponent<Linker>();
  EXPECT_EQ(copiedRoot->target.get(), copiedStatus);
  EXPECT_EQ(copiedRoot->peer.get(), copiedInner);
  EXPECT_EQ(copiedRoot->spawn.get(), &bulletTemplate) << "references outside stay";
  EXPECT_EQ(copiedRoot->list[0].get(), copiedStatus);
  EXPECT_EQ(copiedRoot->list[1].get(), &outside);
  EXPECT_EQ(copiedInner->target.get(), &outside);
  EXPECT_EQ(copiedInner->peer.get(), copiedRoot);
  // The template is untouched.
  EXPECT_EQ(root.target.get(), &status);
  EXPECT_TRUE(prefab.isTemplate());
  EXPECT_FALSE(copy.isTemplate());
}

TEST_F(SceneObjects, HandlesOfDestroyedObjectsReadEmptyAndAreNeverReused) {
  SceneObject& first = world.CreateObject("A");
  Linker& linker = first.AddComponent<Linker>();
  ObjectRef handle(&first);
  Ref<Linker> componentHandle(&linker);
  world.Destroy(first);
  engine.Step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(componentHandle);

  // The freed slot is taken by a new object; the old handle still reads empty.
  SceneObject& second = world.CreateObject("B");
  EXPECT_EQ(second.id().index, handle.id().index);
  EXPECT_FALSE(handle);
}

TEST_F(SceneObjects, DestroyTakesTheSubtreeAndFindBehaviourSkipsInactive) {
  SceneObject& group = world.CreateObject("Group");
  SceneObject& child = world.CreateObject("Child", &group);
  Linker& inactiveOne = group.AddComponent<Linker>();
  Linker& activeOne = world.CreateObject("Other").AddComponent<Linker>();
  ObjectRef childRef(&child);
  EXPECT_EQ(world.FindBehaviour<Linker>(), &inactiveOne);
  group.SetActive(false);
  EXPECT_EQ(world.FindBehaviour<Linker>(), &activeOne);

  world.Destroy(group);
  engine.Step();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.objectCount(), 1u);
}

}  // namespace
}  // namespace engine
