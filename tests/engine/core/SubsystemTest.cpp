// Engine modules made while the frame runs its module phases.
#include <gtest/gtest.h>

#include "eng/test/Harness.h"

using namespace eng;

namespace {

struct Counter : Subsystem {
  int begins = 0;
  void OnFrameBegin() override { ++begins; }
};
struct Late : Counter {};
struct Middle : Counter {};

// Asks for another module from inside a phase, as an input or UI module does on first use.
struct Early : Subsystem {
  int Order() const override { return -1; }
  void OnFrameBegin() override { Engine::Current().GetOrCreateSubsystem<Late>(); }
};

}  // namespace

TEST(Subsystems, OneMadeDuringAPhaseJoinsFromTheNextPhase) {
  test::Harness h;
  h.engine().GetOrCreateSubsystem<Early>();
  auto& middle = h.engine().GetOrCreateSubsystem<Middle>();
  h.Frames(3);
  Late* late = h.engine().GetSubsystem<Late>();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->begins, 2);  // not in the frame that made it
  EXPECT_EQ(middle.begins, 3);  // the others of that phase still ran, once each
  EXPECT_EQ(h.log().ErrorCount(), 0);
}
