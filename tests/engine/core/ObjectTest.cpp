// Instantiation, re-parenting, path lookups, layers and tags.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "eng/core/Layers.h"
#include "eng/test/Harness.h"

using namespace eng;
using coretest::Journal;
using coretest::Recorder;

// Links of three sorts go into the template: one to an object outside the tree, one to a component
// inside it and one back to its root. Only the last two are swapped for their counterparts in the
// copy; the outer one still points at the same object.
TEST(Instantiate, CopiesFieldsRemapsInnerReferencesAndNamesTheCopy) {
  test::Harness h;
  auto& outside = h.Create("Outside");
  auto& car = h.Create("Car");
  auto& wheel = h.Create("Wheel", &car);
  auto* rc = car.AddComponent<Recorder>();
  auto* rw = wheel.AddComponent<Recorder>();
  rc->Counter = 7;
  rc->Numbers = {1, 2, 3};
  rc->Other = &outside;      // outer: kept
  rc->OtherRecorder = rw;    // inner: remapped
  rw->Other = &car;          // inner (root): remapped
  wheel.transform()->SetLocalPosition({1, 2, 3});
  wheel.SetLayer(12);
  wheel.SetTag("Untweakable");

  GameObject* copy = Instantiate(&car);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Car(Clone)");
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copyWheel = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copyWheel->name(), "Wheel");
  EXPECT_EQ(copyWheel->layer(), 12);
  EXPECT_EQ(copyWheel->tag(), "Untweakable");
  EXPECT_EQ(copyWheel->transform()->localPosition(), Vector3(1, 2, 3));
  auto* cc = copy->GetComponent<Recorder>();
  EXPECT_EQ(cc->Counter, 7);
  EXPECT_EQ(cc->Numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(cc->Other.get(), &outside);
  EXPECT_EQ(cc->OtherRecorder.get(), copyWheel->GetComponent<Recorder>());
  EXPECT_EQ(copyWheel->GetComponent<Recorder>()->Other.get(), copy);
  EXPECT_TRUE(cc->HasAwoken());  // an active copy wakes in the call

  // The suffix is added to whatever name the source has, so copying a copy stacks it.
  GameObject* copy2 = Instantiate(copy);
  EXPECT_EQ(copy2->name(), "Car(Clone)(Clone)");
}

TEST(Instantiate, InactiveTemplateGivesAnInactiveCopyThatDoesNotWake) {
  test::Harness h;
  auto& t = h.Create("T");
  t.AddComponent<Recorder>();
  t.SetActive(false);
  // Entries written while the template was set up would mix with those of the copy, so the journal
  // is emptied just before the call.
  Journal().clear();
  GameObject* copy = Instantiate(&t);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(Journal().empty());
  // Waking was put off, not skipped: the first activation runs Awake and then OnEnable.
  copy->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"R:Awake", "R:OnEnable"}));
}

TEST(Instantiate, PoseIsSetBeforeTheCopyWakes) {
  test::Harness h;
  // Notes the position from inside OnEnable, because the final pose alone cannot show whether it
  // was set before or after the copy woke.
  struct PoseAtEnable : Behaviour {
    ENG_TYPE(PoseAtEnable, Behaviour)
   public:
    Vector3 seen;
    void OnEnable() override { seen = transform()->position(); }
  };
  auto& t = h.Create("T");
  t.AddComponent<PoseAtEnable>();
  // The copy is active, so OnEnable runs within this call. A pose applied afterwards would leave
  // the template's own position in seen.
  GameObject* copy = Instantiate(&t, Vector3(5, 0, 2), Quaternion::identity());
  EXPECT_EQ(copy->GetComponent<PoseAtEnable>()->seen, Vector3(5, 0, 2));
  EXPECT_EQ(copy->name(), "T(Clone)");
  EXPECT_EQ(copy->scene(), h.engine().activeScene());
}

TEST(Reparent, WorldPoseOrLocalPlacementAndActivityFollowsTheNewParent) {
  test::Harness h;
  auto& p = h.Create("P");
  p.transform()->SetPosition({10, 0, 0});
  p.transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  auto& c = h.Create("C");
  c.transform()->SetPosition({1, 2, 3});
  // The local position is recomputed to hold the world pose. With the parent at (10, 0, 0) turned
  // 90 degrees about Y, world (1, 2, 3) becomes local (-3, 2, -9).
  c.transform()->SetParent(p.transform());  // keeps the world pose
  EXPECT_TRUE(Vector3::Distance(c.transform()->position(), Vector3(1, 2, 3)) < 1e-4f);

  auto& d = h.Create("D");
  d.transform()->SetLocalPosition({1, 0, 0});
  d.transform()->SetParent(p.transform(), false);  // keeps the local placement
  EXPECT_EQ(d.transform()->localPosition(), Vector3(1, 0, 0));
  // The parent's turn takes local +X to world -Z, so (10, 0, 0) plus (0, 0, -1) gives (10, 0, -1).
  // The tolerance allows for float rounding in the rotation.
  EXPECT_TRUE(Vector3::Distance(d.transform()->position(), Vector3(10, 0, -1)) < 1e-4f);
  EXPECT_EQ(p.transform()->GetChild(1), d.transform());  // last child

  auto& off = h.Create("Off");
  off.SetActive(false);
  auto* r = d.AddComponent<Recorder>();
  Journal().clear();
  // Only the state in the hierarchy changes here. The object's own active flag stays set, which is
  // why it becomes active again below once it has no parent.
  d.transform()->SetParent(off.transform());
  EXPECT_FALSE(d.activeInHierarchy());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"R:OnDisable"}));
  (void)r;
  d.transform()->SetParent(nullptr);
  EXPECT_TRUE(d.activeInHierarchy());
  EXPECT_EQ(d.transform()->parent(), nullptr);
}

TEST(Reparent, PathLookupTakesTheFirstMatchWithoutBacktrackingAndSeesInactive) {
  test::Harness h;
  auto& root = h.Create("root");
  auto& m1 = h.Create("metarig", &root);
  auto& m2 = h.Create("metarig", &root);
  auto& hips = h.Create("hips", &m2);
  EXPECT_EQ(root.transform()->Find("metarig"), m1.transform());
  // The first "metarig" has no "hips" child, and the search does not go on to its sibling of the
  // same name, which has one.
  EXPECT_EQ(root.transform()->Find("metarig/hips"), nullptr);
  // With the first sibling renamed, the other one is the first match and the same path resolves.
  m1.SetName("other");
  EXPECT_EQ(root.transform()->Find("metarig/hips"), hips.transform());
  m2.SetActive(false);
  EXPECT_EQ(root.transform()->Find("metarig/hips"), hips.transform());
}

TEST(Layers, AreNamedAndPerObject) {
  test::Harness h;
  EXPECT_EQ(LayerMask::NameToLayer("MiniMap"), 21);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  // Each name sets the bit of its layer number: 0 gives 1 and 4 gives 16, so the mask is 17.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Water"}).value, (1u << 0) | (1u << 4));
  auto& p = h.Create("P");
  auto& c = h.Create("C", &p);
  // A layer is not handed down: the child keeps 0 after its parent moves to 12.
  p.SetLayer(12);
  EXPECT_EQ(c.layer(), 0);
  // An out-of-range number is refused with an error in the log, and the earlier 12 stays.
  p.SetLayer(40);
  EXPECT_EQ(p.layer(), 12);
  EXPECT_TRUE(h.log().Contains("layer", LogLevel::Error));
  c.SetTag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), &c);
  EXPECT_TRUE(c.CompareTag("Player"));
}

TEST(Reflection, TypesAreFoundByNameWithOrderedFieldsAndMethods) {
  // Lookup by name goes through the registry, so the types have to be registered before Find is
  // called.
  coretest::RegisterTypes();
  const TypeInfo* t = TypeRegistry::Find("Recorder");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsSubclassOf(Behaviour::StaticType()));
  EXPECT_EQ(t->fields.front().name, "Tag");
  EXPECT_NE(t->FindMethod("Ping"), nullptr);
  EXPECT_EQ(t->FindMethod("Nope"), nullptr);
  // The callbacks value is a bit mask of the engine callbacks a type has; a type with none, as
  // checked below, has zero.
  EXPECT_TRUE(t->callbacks & kCbUpdate);
  const TypeInfo* q = TypeRegistry::Find("Quiet");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->callbacks, 0u);
}

// Curves set number fields as floats: an integer field takes what a file's number would give it.
TEST(Reflection, AFloatSetOnAnIntegerFieldIsTakenAsAFileWouldTakeIt) {
  coretest::RegisterTypes();
  const TypeInfo* t = TypeRegistry::Find("Recorder");
  ASSERT_NE(t, nullptr);
  const FieldInfo* counter = t->FindField("Counter");
  ASSERT_NE(counter, nullptr);
  // Both accessors are optional and are empty on fields that do not hold numbers, so they are
  // checked before use.
  ASSERT_TRUE(counter->setFloat && counter->getFloat);
  EXPECT_FALSE(t->FindField("Tag")->setFloat) << "not a number field";
  // Collects read errors instead of logging them, so that one complaint from any case fails the
  // check at the end. No case reads a reference, so deferring one does nothing.
  struct Quiet : LoadContext {
    void DeferReference(const Json&, const TypeInfo*, std::function<void(Object*)>) override {}
    void Error(const std::string& message) override { errors.push_back(message); }
    std::vector<std::string> errors;
  } ctx;
  test::Harness h;
  auto* byCurve = h.Create("curve").AddComponent<coretest::Recorder>();
  auto* byFile = h.Create("file").AddComponent<coretest::Recorder>();
  struct Case {
    float value;
    int expected;
  };
  // Fractions are cut towards zero: 2.7 gives 2 and -2.7 gives -2, not -3. A float holds 1000000
  // exactly, so that case must come through unchanged.
  for (const Case& c : {Case{0, 0}, Case{2.7f, 2}, Case{-2.7f, -2}, Case{5, 5}, Case{1e6f, 1000000}}) {
    counter->setFloat(byCurve, c.value);
    counter->read(byFile, Json(c.value), ctx);
    EXPECT_EQ(byCurve->Counter, c.expected) << c.value;
    EXPECT_EQ(byFile->Counter, c.expected) << c.value;
    // Reading back gives the stored integer, not the float that was written: after 2.7 it is 2.0.
    EXPECT_EQ(counter->getFloat(byCurve), static_cast<float>(c.expected)) << c.value;
  }
  EXPECT_TRUE(ctx.errors.empty());
}

namespace {
// Must not be registered before the test below runs, as that test first checks that the name is
// unknown.
class Unlisted : public Behaviour {
  ENG_TYPE(Unlisted, Behaviour)
};
}  // namespace

// Files reach a type through its registration only: one that code has used but no registration function
// lists is unknown to a scene, and the component is left out with an error.
TEST(Reflection, ASceneNamingAnUnregisteredTypeGetsAnErrorAndNoComponent) {
  test::Harness h;
  // Adding by C++ type needs no registration, and doing so does not register the type either.
  h.Create("made in code").AddComponent<Unlisted>();
  EXPECT_EQ(TypeRegistry::Find("Unlisted"), nullptr);
  const Json file = Json::parse(R"({"objects": [{"id": 1, "name": "From file", "components": [{"type": "Unlisted"}]}]})");
  // The unknown component does not stop the load: its object is still created and returned as the
  // one root.
  auto roots = h.engine().LoadObjectsInto(h.scene(), file, "test");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->GetComponent<Unlisted>(), nullptr);
  EXPECT_TRUE(h.log().Contains("unknown component type 'Unlisted'", LogLevel::Error));

  // Only the registry changes between the two loads; the same JSON now resolves its type name.
  TypeRegistry::Register<Unlisted>();
  roots = h.engine().LoadObjectsInto(h.scene(), file, "test");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_NE(roots[0]->GetComponent<Unlisted>(), nullptr);
  // Registering lists the bases too, once each.
  const auto all = TypeRegistry::All();
  EXPECT_EQ(std::count(all.begin(), all.end(), &Behaviour::StaticType()), 1);
}
