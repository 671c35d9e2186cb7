// Callbacks that destroy at once (DestroyImmediate) a sibling, a child or their own object while the
// engine walks a list of them: the walk goes on without touching freed memory (run under AddressSanitizer).
#include <gtest/gtest.h>

#include "eng/core/Engine.h"
#include "eng/test/Harness.h"

using namespace eng;

namespace {

enum class When { Message, Awake, Enable, Start, Disable };

// Destroys its target at once from the chosen callback.
class Smasher : public Behaviour {
  ENG_TYPE(Smasher, Behaviour)

 public:
  When when = When::Message;
  Object* target = nullptr;
  static void Reflect(TypeBuilder<Smasher>& t) { t.Method("Hit", &Smasher::Hit); }
  void Hit() { Smash(When::Message); }
  void Awake() override { Smash(When::Awake); }
  void OnEnable() override { Smash(When::Enable); }
  void Start() override { Smash(When::Start); }
  void OnDisable() override { Smash(When::Disable); }

 private:
  void Smash(When w) {
    if (w != when || !target) return;
    Object* t = std::exchange(target, nullptr);
    DestroyImmediate(t);
  }
};

// Counts what reaches it.
class Witness : public Behaviour {
  ENG_TYPE(Witness, Behaviour)

 public:
  static int& Heard() {
    static int n = 0;
    return n;
  }
  static void Reflect(TypeBuilder<Witness>& t) { t.Method("Hit", &Witness::Hit); }
  void Hit() { ++Heard(); }
  void Awake() override { ++Heard(); }
};

}  // namespace

struct DestroyCase {
  const char* name;
  When when;
  bool self;  // the smasher's own object, else the sibling after it
};

class ImmediateDestroy : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(ImmediateDestroy, WalksGoOnWithoutTheDestroyedComponent) {
  const DestroyCase& c = GetParam();
  test::Harness h;
  Witness::Heard() = 0;
  GameObject& go = h.Create("go");
  go.SetActive(false);
  auto* smasher = go.AddComponent<Smasher>();
  auto* victim = go.AddComponent<Witness>();
  smasher->when = c.when;
  smasher->target = c.self ? static_cast<Object*>(&go) : victim;
  Ref<GameObject> goRef(&go);
  Ref<Witness> victimRef(victim);
  if (c.when == When::Disable) {
    go.SetActive(true);
    Witness::Heard() = 0;
    go.SetActive(false);
  } else {
    go.SetActive(true);  // wake and enable of both
    h.Frame();           // start
    if (goRef) goRef->SendMessage("Hit");
  }
  h.Frame();
  EXPECT_FALSE(victimRef);
  EXPECT_EQ(static_cast<bool>(goRef), !c.self);
  // The victim heard nothing after its destroy: only what came before it in the walk.
  EXPECT_EQ(Witness::Heard(), c.when == When::Message || c.when == When::Start ? 1 : 0);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, ImmediateDestroy,
    ::testing::Values(DestroyCase{"message_sibling", When::Message, false}, DestroyCase{"message_self", When::Message, true},
                      DestroyCase{"awake_sibling", When::Awake, false}, DestroyCase{"awake_self", When::Awake, true},
                      DestroyCase{"enable_sibling", When::Enable, false}, DestroyCase{"enable_self", When::Enable, true},
                      DestroyCase{"start_self", When::Start, true}, DestroyCase{"disable_sibling", When::Disable, false}),
    [](const ::testing::TestParamInfo<DestroyCase>& i) { return std::string(i.param.name); });

TEST(ImmediateDestroyBroadcast, AReceiverDestroyingAChildAtOnceSkipsIt) {
  test::Harness h;
  Witness::Heard() = 0;
  GameObject& root = h.Create("root");
  auto* smasher = root.AddComponent<Smasher>();
  GameObject& child = h.Create("child", &root);
  child.AddComponent<Witness>();
  GameObject& second = h.Create("second", &root);
  second.AddComponent<Witness>();
  h.Frame();
  Witness::Heard() = 0;
  smasher->target = &child;
  root.BroadcastMessage("Hit");
  EXPECT_EQ(Witness::Heard(), 1);  // the second child only
  EXPECT_EQ(h.log().ErrorCount(), 0);
}
