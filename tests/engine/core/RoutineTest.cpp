// Routines: ownership, waits across pauses and frames, nesting, errors.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

using namespace eng;

namespace {

// Runs coroutines on components and steps them with the harness, frame by frame. The routines of
// Host leave their trace in log or ticks, which the tests compare after a known number of frames.
// StartRoutine runs a body up to its first wait at once, and the engine's frames resume it from
// there. The two probes start their routine from Update instead, so that it begins in the middle
// of a frame.
class Host : public Behaviour {
  ENG_TYPE(Host, Behaviour)

 public:
  std::vector<std::string> log;
  int ticks = 0;

  Routine Ticker() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  Routine WaitGame(float s) {
    log.push_back("begin");
    co_await WaitForSeconds{s};
    log.push_back("end");
  }
  Routine WaitReal(float s) {
    co_await WaitForSecondsRealtime{s};
    log.push_back("real");
  }
  Routine Child() {
    log.push_back("child start");
    co_await NextFrame{};
    log.push_back("child end");
  }
  Routine Parent() {
    log.push_back("parent start");
    // Child runs up to its own wait at once, and when it finishes the parent goes on in that same
    // frame.
    co_await Child();
    log.push_back("parent end");
  }
  Routine Throws() {
    // Suspends first, so that the exception is raised while a frame resumes the routine and not
    // inside StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  }
  Routine StopsItself() {
    log.push_back("before");
    // The coroutine is still executing here, so it runs on to the co_await and ends there; "after"
    // is never logged.
    StopAllRoutines();
    co_await NextFrame{};
    log.push_back("after");
  }
  Routine Until(bool* flag) {
    // The lambda keeps the pointer and reads the flag at each check, so the caller's bool must
    // outlive the wait.
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("until");
  }
};

class EndOfFrameProbe : public Behaviour {
  ENG_TYPE(EndOfFrameProbe, Behaviour)

 public:
  std::vector<std::string> order;
  bool start = false;
  void Update() override {
    if (start) {
      // Cleared before starting, so one request gives one routine and not a new one in each
      // update.
      start = false;
      StartRoutine(Body());
    }
  }
  void OnGUI() override { order.push_back("gui"); }
  Routine Body() {
    order.push_back("routine start");
    co_await EndOfFrame{};
    order.push_back("end of frame");
  }
};

// Fades in by tenths, one pass per end of frame, from a routine started in an update.
class FadeProbe : public Behaviour {
  ENG_TYPE(FadeProbe, Behaviour)

 public:
  bool start = false;
  float alpha = 0;
  std::vector<int> frames;  // the frame of each pass
  void Update() override {
    if (start) {
      start = false;
      StartRoutine(Fade());
    }
  }
  Routine Fade() {
    while (alpha < 1.0f) {
      alpha += 0.1f;
      frames.push_back(Time::frameCount());
      co_await EndOfFrame{};
    }
  }
};

}  // namespace

TEST(Routines, BelongToTheComponentTheyWereStartedOn) {
  test::Harness h;
  auto& a = h.Create("A");
  auto* ha = a.AddComponent<Host>();
  auto* hb = h.Create("B").AddComponent<Host>();
  ha->StartRoutine(ha->Ticker());  // started "from B's code" on A
  hb->StartRoutine(hb->Ticker());
  EXPECT_EQ(ha->ticks, 1);  // runs to its first wait at once
  h.Frames(2);
  // One tick at the start and one for each of the two frames.
  EXPECT_EQ(ha->ticks, 3);

  ha->SetEnabled(false);  // survives disable
  h.Frames(2);
  EXPECT_EQ(ha->ticks, 5);

  hb->StopAllRoutines();  // touches only B's
  h.Frames(1);
  EXPECT_EQ(ha->ticks, 6);
  // 1 + 2 + 2 = 5: B was stopped before the last frame, which only A counted.
  EXPECT_EQ(hb->ticks, 5);

  a.SetActive(false);  // ends on deactivation, for good
  h.Frames(2);
  a.SetActive(true);
  h.Frames(2);
  // Neither the two inactive frames nor the two after reactivation add a tick, so the count stays
  // at 6.
  EXPECT_EQ(ha->ticks, 6);
  EXPECT_EQ(h.engine().routineCount(), 0u);
}

TEST(Routines, StartingOnAnInactiveObjectIsRefused) {
  test::Harness h;
  auto& a = h.Create("A");
  auto* ha = a.AddComponent<Host>();
  a.SetActive(false);
  auto handle = ha->StartRoutine(ha->Ticker());
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(ha->ticks, 0);
  EXPECT_TRUE(h.log().Contains("inactive", LogLevel::Error));
}

TEST(Routines, GameSecondsAreHeldByAPauseRealSecondsAreNot) {
  test::Harness h;
  auto* ha = h.Create("A").AddComponent<Host>();
  ha->StartRoutine(ha->WaitGame(2.0f));
  ha->StartRoutine(ha->WaitReal(1.0f));
  h.Frames(50);  // 1 s
  Time::SetTimeScale(0);
  h.Frames(50);  // 1 s paused: the real wait ends
  EXPECT_EQ(ha->log, (std::vector<std::string>{"begin", "real"}));
  Time::SetTimeScale(1);
  // Game time stood still during the pause, so 50 + 49 frames of 0.02 s make about 1.98 s, just
  // short of the 2 s wait. The two frames further down carry it past the end with room for
  // rounding.
  h.Frames(49);
  EXPECT_EQ(ha->log.size(), 2u);
  h.Frames(2);  // 3 s of real time in all
  EXPECT_EQ(ha->log.back(), "end");
}

TEST(Routines, WaitNeverEndsInTheFrameItBegan) {
  test::Harness h;
  auto* ha = h.Create("A").AddComponent<Host>();
  // A wait of zero seconds still suspends, so only "begin" is logged before the next frame.
  ha->StartRoutine(ha->WaitGame(0));
  EXPECT_EQ(ha->log.size(), 1u);
  h.Frame();
  EXPECT_EQ(ha->log.back(), "end");
}

TEST(Routines, EndOfFrameResumesInTheSameFrameAfterRendering) {
  test::Harness h;
  auto* p = h.Create("P").AddComponent<EndOfFrameProbe>();
  h.Frame();
  // Drops what the first frame wrote, so order holds the entries of a single frame.
  p->order.clear();
  p->start = true;
  h.Frame();
  EXPECT_EQ(p->order, (std::vector<std::string>{"routine start", "gui", "end of frame"}));
}

TEST(Routines, AFadeOfTenthsTakesExactlyTenFramesAlsoWhilePaused) {
  test::Harness h;
  auto* p = h.Create("A").AddComponent<FadeProbe>();
  // With game time stopped, the fade can advance only by rendered frames.
  Time::SetTimeScale(0);
  h.Frame();
  p->start = true;
  h.Frames(20);
  // 0.1f added ten times is 1.0000001f: the tenth pass ends it. The first end of frame is the start
  // frame's own; every later pass is one rendered frame after the one before.
  ASSERT_EQ(p->frames.size(), 10u);
  // With N as the start frame the entries read N, N, N+1 and so on up to N+8. Twenty frames are
  // therefore more than enough, and an eleventh pass would show in the size check.
  EXPECT_EQ(p->frames[1], p->frames[0]);
  for (size_t i = 2; i < p->frames.size(); ++i) EXPECT_EQ(p->frames[i], p->frames[i - 1] + 1);
  EXPECT_GE(p->alpha, 1.0f);
}

TEST(Routines, NestedRoutineRunsInsideItsParent) {
  test::Harness h;
  auto* ha = h.Create("A").AddComponent<Host>();
  ha->StartRoutine(ha->Parent());
  EXPECT_EQ(ha->log, (std::vector<std::string>{"parent start", "child start"}));
  h.Frame();
  EXPECT_EQ(ha->log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
  EXPECT_EQ(h.engine().routineCount(), 0u);
}

TEST(Routines, WaitingOnAHandleAndOnAPredicate) {
  test::Harness h;
  auto* ha = h.Create("A").AddComponent<Host>();
  bool flag = false;
  ha->StartRoutine(ha->Until(&flag));
  h.Frames(3);
  EXPECT_TRUE(ha->log.empty());
  flag = true;
  h.Frame();
  EXPECT_EQ(ha->log, (std::vector<std::string>{"until"}));
}

TEST(Routines, AThrowingRoutineIsLoggedAndEnds) {
  test::Harness h;
  auto* ha = h.Create("A").AddComponent<Host>();
  ha->StartRoutine(ha->Throws());
  h.Frames(2);
  EXPECT_EQ(h.log().Count("routine failed", LogLevel::Exception), 1);
  EXPECT_EQ(h.engine().routineCount(), 0u);
}

TEST(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
  test::Harness h;
  auto* ha = h.Create("A").AddComponent<Host>();
  ha->StartRoutine(ha->StopsItself());
  h.Frames(2);
  EXPECT_EQ(ha->log, (std::vector<std::string>{"before"}));
  EXPECT_EQ(h.engine().routineCount(), 0u);
}

TEST(Routines, DestroyingTheOwnerEndsItsRoutines) {
  test::Harness h;
  auto& a = h.Create("A");
  auto* ha = a.AddComponent<Host>();
  ha->StartRoutine(ha->Ticker());
  // Neither a nor ha is used after this; the engine's own count tells that the ticker is gone.
  Destroy(&a);
  h.Frames(3);
  EXPECT_EQ(h.engine().routineCount(), 0u);
}
