// Engine behaviour the presentation modules rely on.
#include <gtest/gtest.h>

#include "eng/core/Engine.h"
#include "eng/test/Harness.h"

namespace {

struct Late : eng::Subsystem {
  int frames = 0;
  void OnFrameBegin() override { ++frames; }
};

// Making a subsystem from inside another's phase (a camera enabled by a trigger, say) must not disturb the
// phase loop that is running.
struct Maker : eng::Subsystem {
  void OnFrameBegin() override { eng::Engine::Current().GetOrCreateSubsystem<Late>(); }
};

TEST(EngineSubsystems, MadeDuringAPhaseJoinFromTheNextPhase) {
  eng::test::Harness h;
  h.engine().GetOrCreateSubsystem<Maker>();
  h.Frames(3);
  ASSERT_NE(h.engine().GetSubsystem<Late>(), nullptr);
  EXPECT_GE(h.engine().GetSubsystem<Late>()->frames, 2);
}

class Named : public eng::Behaviour {
  ENG_TYPE(Named, eng::Behaviour)
 public:
  std::string got;
  static void Reflect(eng::TypeBuilder<Named>& t) { t.Method("Take", &Named::Take); }
  void Take(const std::string& s) { got = s; }
};

TEST(Reflection, MethodsTakingConstStringReferencesGetTheValue) {
  eng::test::Harness h;
  auto& n = h.CreateWith<Named>("N");
  const eng::MethodInfo* m = Named::StaticType().FindMethod("Take");
  ASSERT_NE(m, nullptr);
  m->call(&n, eng::MessageArg(std::string("退出游戏")));
  EXPECT_EQ(n.got, "退出游戏");
  m->call(&n, eng::MessageArg(3));  // not a string: empty, not garbage
  EXPECT_EQ(n.got, "");
}

}  // namespace
