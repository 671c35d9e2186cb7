/*
 * Checks the animator from the outside: each test builds a controller from JSON, sets parameters,
 * steps the harness and compares states, bone positions, logged messages or recorded callbacks. A
 * harness frame is 0.02 s, so 50 frames play a one-second clip once, and most frame counts below
 * follow from that. The JSON machines near the top of each section are shared by the tests after
 * them, so a changed duration, threshold or exit time there shifts the expected numbers in several
 * tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestUtil.h"
#include "eng/anim/AnimationSystem.h"
#include "eng/core/Time.h"

using namespace eng;
using animtest::MakeAnimator;

namespace {

// One-second clips; Jump does not loop.
const char* kMachine = R"({
  "parameters": [{"name":"go","type":"trigger"}, {"name":"dead","type":"trigger"}, {"name":"flag","type":"bool"},
                 {"name":"speed","type":"float"}, {"name":"n","type":"int"}],
  "clips": {"A": {"length": 1}, "C": {"length": 1, "loop": false}},
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "A", "transitions": [
        {"to": "Jump", "duration": 0, "conditions": [{"parameter": "go"}]},
        {"to": "Run", "duration": 0.2, "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5}]},
        {"to": "Three", "duration": 0, "conditions": [{"parameter": "n", "mode": "Equals", "threshold": 3}]},
        {"to": "Walk", "duration": 0, "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "flag"}]}]},
      {"name": "Jump", "clip": "C", "tag": "Air", "transitions": [{"to": "Idle", "duration": 0, "exitTime": 1}]},
      {"name": "Run", "clip": "A", "transitions": [
        {"to": "Idle", "duration": 0, "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 0.5}]}]},
      {"name": "Three", "clip": "A"},
      {"name": "Walk", "clip": "A"},
      {"name": "Dead", "clip": "C"}],
    "anyState": [{"to": "Dead", "duration": 0, "conditions": [{"parameter": "dead"}]}]}]
})";

// One move in a case: act runs once, then the frames pass, then the state is compared. Steps of a
// case share an animator, so each starts where the one before it ended.
struct Step {
  std::function<void(Animator&)> act;
  int frames;
  const char* state;  // expected current state after the frames
};

struct TransitionCase {
  const char* name;
  std::vector<Step> steps;
};

// The lambda keeps only the pointer, so p has to outlive the case; the string literals passed here
// do.
auto Trig(const char* p) {
  return [p](Animator& a) { a.SetTrigger(p); };
}
auto Nothing() {
  return [](Animator&) {};
}

}  // namespace

TEST(Animator, TransitionCases) {
  // The counts sit close to the edges. For the exit time at 0.5, 24 frames reach 0.48 and still
  // read Idle, and 2 more pass the point. When the flag comes at 0.6, 40 more frames reach 1.4,
  // short of the next chance at 1.5, and 6 more pass it. A blend reports the state it leaves until
  // it ends, so 5 frames (0.1 s) into the 0.2 s blend the answer is still Idle.
  const TransitionCase cases[] = {
      {"nothing set: entry state", {{Nothing(), 10, "Idle"}}},
      {"trigger fires in the next evaluation", {{Trig("go"), 1, "Jump"}}},
      {"float above threshold, with a 0.2 s blend", {{[](Animator& a) { a.SetFloat("speed", 0.6f); }, 5, "Idle"},
                                                     {Nothing(), 6, "Run"},
                                                     {[](Animator& a) { a.SetFloat("speed", 0.4f); }, 1, "Idle"}}},
      {"int equals", {{[](Animator& a) { a.SetInteger("n", 2); }, 2, "Idle"},
                      {[](Animator& a) { a.SetInteger("n", 3); }, 1, "Three"}}},
      {"exit time waits for its point", {{[](Animator& a) { a.SetBool("flag", true); }, 24, "Idle"},
                                          {Nothing(), 2, "Walk"}}},
      {"exit time missed: waits a loop", {{Nothing(), 30, "Idle"},
                                           {[](Animator& a) { a.SetBool("flag", true); }, 40, "Idle"},
                                           {Nothing(), 6, "Walk"}}},
      {"exit time alone leaves a one-shot", {{Trig("go"), 1, "Jump"}, {Nothing(), 48, "Jump"}, {Nothing(), 2, "Idle"}}},
      {"any-state first, from any state", {{Trig("go"), 1, "Jump"}, {Trig("dead"), 1, "Dead"}}},
      {"reset trigger", {{[](Animator& a) { a.SetTrigger("go"); a.ResetTrigger("go"); }, 3, "Idle"}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case, so that parameters and states do not carry over from one row to
    // the next.
    test::Harness h;
    Animator& a = MakeAnimator(h, kMachine);
    int step = 0;
    for (auto& s : c.steps) {
      s.act(a);
      h.Frames(s.frames);
      EXPECT_EQ(a.GetCurrentStateName(0), s.state) << "step " << step;
      ++step;
    }
  }
}

TEST(Animator, TriggersStayUntilConsumed) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kMachine);
  a.SetTrigger("go");
  a.SetTrigger("dead");
  EXPECT_TRUE(a.GetBool("go"));
  // Both triggers are pending in this one evaluation. The any-state transition is tried before
  // Idle's own, so Dead wins although "go" was set first.
  h.Frames(1);
  // The any-state transition took "dead" and left "go" set: nothing in Dead uses it.
  EXPECT_EQ(a.GetCurrentStateName(0), "Dead");
  EXPECT_FALSE(a.GetBool("dead"));
  EXPECT_TRUE(a.GetBool("go"));
  // An any-state transition does not re-enter its own state, so the trigger waits.
  a.SetTrigger("dead");
  h.Frames(3);
  EXPECT_EQ(a.GetCurrentStateName(0), "Dead");
  EXPECT_TRUE(a.GetBool("dead"));
}

TEST(Animator, StateInfoAndTransitionInfo) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kMachine);
  // 25 frames of 0.02 s are half of the one-second clip, hence 0.5 below; 50 more make it 1.5,
  // since the time of a looping state is not wrapped.
  h.Frames(25);
  AnimatorStateInfo s = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(s.IsName("Idle"));
  EXPECT_TRUE(s.IsName("Base.Idle"));
  EXPECT_FALSE(s.IsName("Run"));
  EXPECT_NEAR(s.normalizedTime, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(s.length, 1);
  h.Frames(50);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-3f) << "counts loops";
  a.SetFloat("speed", 1);
  // The blend towards Run begins in this frame. While it lasts, Idle is still the current state
  // and Run is reported as the next one.
  h.Frames(1);
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Run"));
  EXPECT_NEAR(a.GetAnimatorTransitionInfo(0).duration, 0.2f, 1e-6f);
  a.SetTrigger("go");
  // Ten more frames are the 0.2 s of the blend, so Run has become the current state.
  h.Frames(10);
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
  EXPECT_TRUE(a.GetBool("go")) << "no transition from Run uses it";
  // Run has no transition to Jump in the machine; Play switches without one.
  a.Play("Jump");
  h.Frames(1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Air"));
  // 0.1 s is five frames: the blend is still running after the first and over after six, when Walk
  // is current.
  a.CrossFadeInFixedTime("Walk", 0.1f);
  h.Frames(1);
  EXPECT_TRUE(a.IsInTransition(0));
  h.Frames(5);
  EXPECT_EQ(a.GetCurrentStateName(0), "Walk");
  EXPECT_EQ(a.GetLayerIndex("Base"), 0);
  EXPECT_EQ(a.GetLayerName(0), "Base");
}

TEST(Animator, FloatDampingEasesOverSteps) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kMachine);
  int hash = Animator::StringToHash("speed");
  float prev = 0;
  std::vector<float> seen;
  for (int i = 0; i < 50; ++i) {
    // The last two arguments are the damp time and the time step. No frame runs in this test: each
    // call moves the value by one step of 0.02 s, so five calls cover one damp time of 0.1 s.
    a.SetFloat(hash, 1.0f, 0.1f, 0.02f);
    float v = a.GetFloat(hash);
    // The value may only rise and must not overshoot the goal; the 1e-6 leaves room for rounding.
    EXPECT_GE(v, prev - 1e-6f) << "step " << i;
    EXPECT_LE(v, 1.0f + 1e-6f);
    prev = v;
    seen.push_back(v);
  }
  EXPECT_GT(seen[0], 0.0f);
  EXPECT_LT(seen[0], 0.1f) << "eased, not jumped";
  EXPECT_NEAR(seen[4], 0.59f, 0.05f) << "one damp time: about 60 % of the way";
  // Fifteen calls are 0.3 s, or three damp times.
  EXPECT_GT(seen[14], 0.95f);
  EXPECT_NEAR(seen.back(), 1.0f, 0.01f);
  // Without damping the value is set at once, and the spring forgets its speed.
  a.SetFloat(hash, 0.25f);
  EXPECT_FLOAT_EQ(a.GetFloat(hash), 0.25f);
  EXPECT_EQ(Animator::StringToHash("speed"), anim::StringToHash("speed"));
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("Forward")), 0xe50883bau) << "the hash is fixed";
}

// ---------------------------------------------------------------- blend trees

namespace {
// Each clip holds the bone at its own x, so the bone's x shows the blend weights.
const char* kBlend = R"({
  "parameters": [{"name":"x","type":"float"}, {"name":"y","type":"float"}, {"name":"twoD","type":"bool"}],
  "clips": {
    "P0": {"curves": [{"path": "bone", "property": "localPosition", "keys": [[0, 0, 0, 0]]}]},
    "P1": {"curves": [{"path": "bone", "property": "localPosition", "keys": [[0, 1, 0, 0]]}]},
    "P2": {"curves": [{"path": "bone", "property": "localPosition", "keys": [[0, 4, 0, 0]]}]},
    "N":  {"curves": [{"path": "bone", "property": "localPosition", "keys": [[0, 0, 0, 10]]}]},
    "E":  {"curves": [{"path": "bone", "property": "localPosition", "keys": [[0, 10, 0, 0]]}]},
    "W":  {"curves": [{"path": "bone", "property": "localPosition", "keys": [[0, -10, 0, 0]]}]},
    "C":  {"curves": [{"path": "bone", "property": "localPosition", "keys": [[0, 0, 0, 0]]}]}},
  "layers": [{"name": "Base", "states": [
    {"name": "Line", "blendTree": {"type": "1D", "parameter": "x", "children": [
      {"clip": "P0", "threshold": 0}, {"clip": "P1", "threshold": 1}, {"clip": "P2", "threshold": 2}]},
     "transitions": [{"to": "Plane", "duration": 0, "conditions": [{"parameter": "twoD"}]}]},
    {"name": "Plane", "blendTree": {"type": "2D", "parameter": "x", "parameterY": "y", "children": [
      {"clip": "C", "position": [0, 0]}, {"clip": "N", "position": [0, 1]}, {"clip": "E", "position": [1, 0]},
      {"clip": "W", "position": [-1, 0]}]}}]}]
})";
}  // namespace

TEST(Animator, OneDimensionalBlendWeights) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kBlend);
  auto& bone = h.Create("bone", a.gameObject());
  // The bone was created after the controller was set, so the curves' path "bone" has to be looked
  // up again before the clips can move it.
  a.Rebind();
  // P2 holds 4 rather than 2, so that the bone's x differs from the parameter and shows the
  // weights. At x = 1.5 the clips P1 and P2 weigh half each: 0.5 * 1 + 0.5 * 4 = 2.5. Parameters
  // outside 0 to 2 stay on the nearest end clip, so -1 gives 0 and 7 gives 4.
  struct Case {
    float x, boneX;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 2.5f}, {2, 4}, {7, 4}};
  for (auto& c : cases) {
    a.SetFloat("x", c.x);
    h.Frames(1);
    EXPECT_NEAR(bone.transform()->localPosition().x, c.boneX, 1e-4f) << "x = " << c.x;
  }
}

TEST(Animator, ADestroyedCurveTargetIsSkipped) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kBlend);
  auto& bone = h.Create("bone", a.gameObject());
  a.Rebind();
  a.SetFloat("x", 1);
  h.Frames(1);
  // Shows that the curve really was bound to this bone; without that, destroying it would prove
  // nothing.
  ASSERT_NEAR(bone.transform()->localPosition().x, 1, 1e-4f);
  // No rebind follows at once, so the next frames run with a binding whose target is gone.
  DestroyImmediate(&bone);
  h.Frames(2);  // poses nothing, reads nothing freed
  // A new bone of that name is bound on the next rebind.
  auto& again = h.Create("bone", a.gameObject());
  a.Rebind();
  a.SetFloat("x", 2);
  h.Frames(1);
  EXPECT_NEAR(again.transform()->localPosition().x, 4, 1e-4f);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST(Animator, TwoDimensionalBlendWeights) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kBlend);
  auto& bone = h.Create("bone", a.gameObject());
  a.Rebind();
  // The tree under test belongs to the second state. This bool leads there with no blend, and
  // Plane has no transition out, so the flag can stay set.
  a.SetBool("twoD", true);
  h.Frames(1);
  // Stops the test if the switch failed, as the numbers below would then come from the
  // one-dimensional tree.
  ASSERT_EQ(a.GetCurrentStateName(0), "Plane");
  // North moves the bone along z and east and west along x, so the two coordinates tell apart
  // which clips carry weight.
  struct Case {
    float x, y;
    Vector3 expect;
  } cases[] = {
      {0, 0, {0, 0, 0}},     // on a sample: that clip alone
      {0, 1, {0, 0, 10}},
      {1, 0, {10, 0, 0}},
      {-1, 0, {-10, 0, 0}},
      {0.5f, 0, {5, 0, 0}},  // halfway to the east sample
      {0, 2, {0, 0, 10}},    // beyond the outer sample: held there
  };
  for (auto& c : cases) {
    a.SetFloat("x", c.x);
    a.SetFloat("y", c.y);
    h.Frames(1);
    Vector3 p = bone.transform()->localPosition();
    EXPECT_NEAR(p.x, c.expect.x, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(p.z, c.expect.z, 1e-3f) << c.x << "," << c.y;
  }
  // Between samples the weights stay a partition of one: the blend never leaves the samples' hull.
  a.SetFloat("x", 0.4f);
  a.SetFloat("y", 0.4f);
  h.Frames(1);
  Vector3 p = bone.transform()->localPosition();
  // x + z is ten times the weights of east and north less that of west. Both coordinates above 0.5
  // show that north and east both take part, and a sum below 10 shows that they do not outweigh
  // the whole.
  EXPECT_GT(p.x, 0.5f);
  EXPECT_GT(p.z, 0.5f);
  EXPECT_LT(p.x + p.z, 10.0f);
}

// ---------------------------------------------------------------- events

namespace {
// Walk loops with two steps, Strike is a one-shot with an event on its very first moment, and
// Orphan calls a function that no component here registers. Strike moves on to Orphan by its exit
// time alone, so a single trigger walks through all three.
const char* kEvents = R"({
  "parameters": [{"name":"go","type":"trigger"}],
  "clips": {
    "Walk": {"length": 1, "events": [{"time": 0.25, "function": "Step", "int": 0}, {"time": 0.75, "function": "Step", "int": 1}]},
    "Strike": {"length": 0.5, "loop": false, "events": [{"time": 0, "function": "Mark", "string": "start"},
                                                        {"time": 0.3, "function": "Hit"}]},
    "Orphan": {"length": 1, "events": [{"time": 0.1, "function": "NobodyHasThis"}]}},
  "layers": [{"name": "Base", "states": [
    {"name": "Walk", "clip": "Walk", "transitions": [{"to": "Strike", "duration": 0, "conditions": [{"parameter": "go"}]}]},
    {"name": "Strike", "clip": "Strike", "transitions": [{"to": "Orphan", "duration": 0, "exitTime": 1}]},
    {"name": "Orphan", "clip": "Orphan"}]}]
})";
}  // namespace

TEST(Animator, EventsFireOncePerLoopAtTheirTimes) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kEvents);
  auto* sink = a.gameObject()->AddComponent<animtest::EventSink>();
  h.Frames(12);  // 0.24 s
  EXPECT_TRUE(sink->calls.empty());
  // The thirteenth frame reaches 0.26 s and so crosses the event at 0.25.
  h.Frames(1);
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Step0"}));
  h.Frames(50);  // through 1.26 s: the second step, then the first of the next loop
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Step0", "Step1", "Step0"}));
  // A long frame spanning both events fires both, in order.
  sink->calls.clear();
  // A frame's time step is capped; the cap is raised above 1 s so that it cannot shorten the long
  // frame that follows.
  Time::SetMaximumDeltaTime(2.0f);
  h.Frame(1.0f);  // 1.26 -> 2.26 s: crosses 1.75 and 2.25
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Step1", "Step0"}));
}

TEST(Animator, OneShotEventsAndMissingReceivers) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kEvents);
  auto* sink = a.gameObject()->AddComponent<animtest::EventSink>();
  sink->SetEnabled(false);  // disabled receivers still get clip events
  h.Frames(1);
  // Drops whatever Walk may have sent, so that the lists below hold the calls of Strike alone.
  sink->calls.clear();
  a.SetTrigger("go");
  h.Frames(1);
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Mark:start"})) << "an event at 0 fires on entry";
  // 40 frames are 0.8 s: Strike passes its event at 0.3 and ends at 0.5, then Orphan plays beyond
  // its event at 0.1.
  h.Frames(40);  // the 0.5 s one-shot, then the orphan state's event
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Mark:start", "Hit"}));
  EXPECT_EQ(a.GetCurrentStateName(0), "Orphan");
  EXPECT_TRUE(h.log().Contains("NobodyHasThis has no receiver", LogLevel::Error));
  h.Frames(100);
  EXPECT_EQ(sink->calls.size(), 2u) << "a one-shot's events do not repeat";
}

// ---------------------------------------------------------------- state behaviours

TEST(Animator, BehavioursEnterUpdateExit) {
  // The JSON names the behaviour type as text, so the type has to be known before the controller
  // is parsed.
  anim::RegisterStateBehaviour<animtest::RecorderBehaviour>();
  const char* json = R"({
    "parameters": [{"name":"go","type":"trigger"}, {"name":"back","type":"trigger"}],
    "clips": {"A": {"length": 1}},
    "layers": [{"name": "Base", "machines": [{"name": "Combat", "behaviours": [{"type": "RecorderBehaviour", "fields": {"Label": "M"}}]}],
      "states": [
        {"name": "Idle", "clip": "A", "behaviours": [{"type": "RecorderBehaviour", "fields": {"Label": "I"}}],
         "transitions": [{"to": "Shoot", "duration": 0.1, "conditions": [{"parameter": "go"}]}]},
        {"name": "Shoot", "clip": "A", "machine": "Combat", "behaviours": [{"type": "RecorderBehaviour", "fields": {"Label": "S"}}],
         "transitions": [{"to": "Reload", "duration": 0, "conditions": [{"parameter": "go"}]},
                         {"to": "Idle", "duration": 0, "conditions": [{"parameter": "back"}]}]},
        {"name": "Reload", "clip": "A", "machine": "Combat",
         "transitions": [{"to": "Idle", "duration": 0, "conditions": [{"parameter": "back"}]}]}]}]
  })";
  auto& log = animtest::RecorderBehaviour::Log();
  log.clear();
  test::Harness h;
  Animator& a = MakeAnimator(h, json);
  ASSERT_NE(a.GetBehaviour<animtest::RecorderBehaviour>(), nullptr);
  h.Frames(1);
  // The first frame enters the default state and sends no update for it; updates begin with the
  // second frame.
  EXPECT_EQ(log, (std::vector<std::string>{"I.enter"}));
  h.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"I.enter", "I.update", "I.update"}));
  log.clear();
  a.SetTrigger("go");
  h.Frames(1);  // the blend starts: Shoot enters (and its machine); Idle keeps playing
  // The recorder M sits on the machine, not on a state. It hears the machine being entered and
  // also the callbacks of the states inside it, which is why M.enter follows S.enter. Idle updates
  // last, as it is still being blended out.
  EXPECT_EQ(log, (std::vector<std::string>{"M.machineEnter", "S.enter", "M.enter", "I.update"}));
  log.clear();
  // Six frames are 0.12 s, enough to cover the 0.1 s blend with a frame to spare.
  h.Frames(6);  // the 0.1 s blend ends: Idle exits; both states update meanwhile
  ASSERT_EQ(a.GetCurrentStateName(0), "Shoot");
  // Counted rather than compared as a whole list, so the frame on which the blend ends may fall a
  // little earlier or later without failing the test.
  EXPECT_EQ(std::count(log.begin(), log.end(), "I.exit"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "S.update"), 6);
  EXPECT_EQ(std::count(log.begin(), log.end(), "M.update"), 6);
  log.clear();
  a.SetTrigger("go");  // Shoot -> Reload stays in the machine: no machine exit or enter
  h.Frames(1);
  // With no blend the exit and the enter fall in the same frame. Reload has no behaviour of its
  // own, so only the machine's recorder reports entering it.
  EXPECT_EQ(log, (std::vector<std::string>{"S.exit", "M.exit", "M.enter"}));
  log.clear();
  // Time stopped: updates still come, normalised time holds.
  Time::SetTimeScale(0);
  h.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"M.update", "M.update"}));
  Time::SetTimeScale(1);
  log.clear();
  a.SetTrigger("back");
  h.Frames(1);
  // Idle lies outside Combat, so this time the machine is left too: first its state exits, then
  // the machine, and only then is Idle entered.
  EXPECT_EQ(log, (std::vector<std::string>{"M.exit", "M.machineExit", "I.enter"}));
}

// ---------------------------------------------------------------- root motion

namespace {
// The clip walks at 2 m/s along its own forward axis while turning 90 degrees per second, so an
// object that follows both goes round in a circle.
const char* kRoot = R"({
  "clips": {"Walk": {"length": 1, "root": {"velocity": [0, 0, 2], "yawSpeed": 90}}},
  "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}]
})";

// Adds up the motion it is offered and does not move the object, which lets a test tell motion
// handed over from motion applied.
class MoveHandler : public Behaviour {
  ENG_TYPE(MoveHandler, Behaviour)
 public:
  Vector3 sum{0, 0, 0};
  float yaw = 0;
  int calls = 0;
  void OnAnimatorMove() override {
    Animator* a = GetComponent<Animator>();
    sum = sum + a->deltaPosition();
    float angle;
    Vector3 axis;
    a->deltaRotation().ToAngleAxis(angle, axis);
    // A turn may come back as a positive angle about a downward axis, so the sign is taken from
    // the axis; otherwise turns to either side would add up alike.
    yaw += axis.y >= 0 ? angle : -angle;
    ++calls;
  }
};
}  // namespace

TEST(Animator, RootMotionMovesTheObjectWithoutAHandler) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kRoot);
  a.SetApplyRootMotion(true);
  // 50 frames are one second, hence a 90 degree turn. The walk starts at the origin facing z and
  // curves towards x about a centre at (radius, 0), so it ends with x and z both equal to the
  // radius, about 1.27 m.
  h.Frames(50);
  Vector3 p = a.transform()->position();
  // 2 m/s while turning 90 degrees per second: a quarter circle of radius 4/pi.
  float radius = 2.0f / (90 * Mathf::Deg2Rad);
  // The tolerance is wide because the path consists of 50 short straight steps, not a true arc.
  EXPECT_NEAR(p.x, radius, 0.03f);
  EXPECT_NEAR(p.z, radius, 0.03f);
  EXPECT_NEAR(a.transform()->eulerAngles().y, 90, 0.01f);
  EXPECT_NEAR(a.velocity().magnitude(), 2, 1e-3f);

  // Root motion off: the object stays, the delta is still reported.
  a.SetApplyRootMotion(false);
  h.Frames(10);
  EXPECT_NEAR(Vector3::Distance(a.transform()->position(), p), 0, 1e-5f);
  // One frame's share: 2 m/s * 0.02 s = 0.04 m.
  EXPECT_NEAR(a.deltaPosition().magnitude(), 0.04f, 1e-4f);
}

TEST(Animator, RootMotionGoesToTheHandlerOrTheBodyHook) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kRoot);
  auto* handler = a.gameObject()->AddComponent<MoveHandler>();
  a.SetApplyRootMotion(true);
  h.Frames(25);
  EXPECT_EQ(handler->calls, 25);
  // The full metre shows that the steps all point the same way: the handler does not turn the
  // object, so each delta starts from the same heading. Along a real 45 degree arc the distance
  // from start to end would be only about 0.97 m.
  EXPECT_NEAR(handler->sum.magnitude(), 1.0f, 1e-3f) << "summed per step: half a second at 2 m/s";
  EXPECT_NEAR(handler->yaw, 45, 0.01f);
  EXPECT_EQ(a.transform()->position(), Vector3::zero()) << "the handler moves the body, not the engine";
  // The type registry tells handlers apart from behaviours that leave the callback alone.
  EXPECT_TRUE(MoveHandler::StaticType().callbacks & kCbOnAnimatorMove);
  EXPECT_FALSE(MoveHandler::StaticType().callbacks & kCbOnAnimatorIK);
  EXPECT_FALSE(animtest::EventSink::StaticType().callbacks & kCbOnAnimatorMove);

  // With no handler, an installed body hook takes the motion instead of the transform.
  handler->SetEnabled(false);
  Vector3 hooked{0, 0, 0};
  anim::SetRootMotionBodyHook([&](Animator&, const Vector3& dp, const Quaternion&) {
    hooked = hooked + dp;
    // Returning true reports the motion as taken, so the transform is left where it is.
    return true;
  });
  h.Frames(10);
  // The hook is not tied to this harness and its lambda refers to the local hooked, so it has to
  // be removed before the test returns.
  anim::SetRootMotionBodyHook(nullptr);
  // Ten frames of 0.04 m, again all along one heading, since nothing turns the object.
  EXPECT_NEAR(hooked.magnitude(), 0.4f, 1e-3f);
  EXPECT_EQ(a.transform()->position(), Vector3::zero());
}

// ---------------------------------------------------------------- evaluation order

namespace {
// One list shared by the component and the state behaviour, as the order between the two is what
// gets compared.
std::vector<std::string>& OrderLog() {
  static std::vector<std::string> l;
  return l;
}
class OrderProbe : public Behaviour {
  ENG_TYPE(OrderProbe, Behaviour)
 public:
  static void Reflect(TypeBuilder<OrderProbe>& t) { t.Method("Tick", &OrderProbe::Tick); }
  void Update() override { OrderLog().push_back("update"); }
  void LateUpdate() override { OrderLog().push_back("late"); }
  void OnAnimatorMove() override { OrderLog().push_back("move"); }
  void OnAnimatorIK(int layer) override { OrderLog().push_back("ik" + std::to_string(layer)); }
  void Tick() { OrderLog().push_back("event"); }
};
// Enter and update log the same word: the order test asks when state callbacks run, not which one
// it was.
class OrderBehaviour : public StateMachineBehaviour {
  ENG_TYPE(OrderBehaviour, StateMachineBehaviour)
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { OrderLog().push_back("state"); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { OrderLog().push_back("state"); }
};
}  // namespace

TEST(Animator, EvaluatesAfterUpdateAndBeforeLateUpdate) {
  anim::RegisterStateBehaviour<OrderBehaviour>();
  test::Harness h;
  // The clip lasts exactly one frame, so its event at 0.01 is crossed in each frame. Both layers
  // ask for the IK pass, and the second has a state without a clip, which must still get its IK
  // call.
  Animator& a = MakeAnimator(h, R"({
    "clips": {"A": {"length": 0.02, "events": [{"time": 0.01, "function": "Tick"}]}},
    "layers": [{"name": "Base", "ikPass": true, "states": [{"name": "S", "clip": "A", "behaviours": ["OrderBehaviour"]}]},
               {"name": "Upper", "ikPass": true, "states": [{"name": "U"}]}]
  })");
  a.gameObject()->AddComponent<OrderProbe>();
  h.Frames(1);
  // The first frame also enters the state, so its entries are dropped and the next, ordinary frame
  // is compared.
  OrderLog().clear();
  h.Frames(1);
  EXPECT_EQ(OrderLog(), (std::vector<std::string>{"update", "state", "event", "move", "ik0", "ik1", "late"}));
}

// ---------------------------------------------------------------- activation and parameters

TEST(Animator, InactiveWritesAreIgnoredAndActivationStartsOver) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kMachine);
  a.SetFloat("speed", 1);
  // 20 frames are 0.4 s, well past the 0.2 s blend into Run.
  h.Frames(20);
  ASSERT_EQ(a.GetCurrentStateName(0), "Run");
  a.SetBool("flag", true);
  a.gameObject()->SetActive(false);
  // Written while the object is inactive: the call has to warn and must not be kept for later, or
  // Jump would follow on activation.
  a.SetTrigger("go");
  EXPECT_TRUE(h.log().Contains("is not playing", LogLevel::Warning));
  a.gameObject()->SetActive(true);
  EXPECT_EQ(a.GetCurrentStateName(0), "Idle") << "default state again";
  EXPECT_FALSE(a.GetBool("flag")) << "default parameters again";
  EXPECT_FALSE(a.GetBool("go")) << "the write while inactive was dropped";
  // Switching the component off and on keeps the state.
  a.SetFloat("speed", 1);
  h.Frames(20);
  // Only the component is switched off here, not its object; unlike the object's deactivation this
  // keeps state and parameters.
  a.SetEnabled(false);
  h.Frames(5);
  a.SetEnabled(true);
  EXPECT_EQ(a.GetCurrentStateName(0), "Run");
}

TEST(Animator, UnknownParametersWarnOncePerName) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kMachine);
  for (int i = 0; i < 3; ++i) {
    a.SetFloat("Nope", 1);
    a.SetBool("Nada", true);
  }
  // Three writes to each name leave one message per name, so a mistake repeated on each frame
  // cannot flood the log.
  EXPECT_EQ(h.log().Count("parameter 'Nope' does not exist"), 1);
  EXPECT_EQ(h.log().Count("parameter 'Nada' does not exist"), 1);
  // Reading an unknown parameter gives 0, not the value that was refused.
  EXPECT_EQ(a.GetFloat("Nope"), 0);
  a.SetFloat("flag", 1);  // wrong kind: refused, said once
  a.SetFloat("flag", 1);
  EXPECT_EQ(h.log().Count("of another kind"), 1);
  EXPECT_FALSE(a.GetBool("flag"));
}

TEST(Animator, BrokenAssetsLogAndStayInTheEntryState) {
  // Each row breaks one thing and names a part of the error it must log. In the row with the
  // unknown parameter the transition has no other condition, so treating the missing one as met
  // would move the animator to Run and fail the state check.
  struct Case {
    const char* name;
    const char* json;
    const char* logged;
  } cases[] = {
      {"does not parse", "{ not json", "Animator controller 'Test' does not parse"},
      {"missing clip", R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "NoSuchClip"}]}]})",
       "names a missing clip"},
      {"unknown parameter", R"({"parameters": [], "layers": [{"name": "Base", "states": [
          {"name": "Idle", "transitions": [{"to": "Run", "duration": 0, "conditions": [{"parameter": "ghost"}]}]},
          {"name": "Run"}]}]})",
       "uses unknown parameter 'ghost'"},
      {"bad clip", R"({"clips": {"A": {"length": -1}}, "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "A"}]}]})",
       "length must be above 0"},
      {"unknown behaviour", R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "behaviours": ["Nonesuch"]}]}]})",
       "unknown state behaviour 'Nonesuch'"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    Animator& a = MakeAnimator(h, c.json);
    h.Frames(5);
    EXPECT_TRUE(h.log().Contains(c.logged, LogLevel::Error)) << c.logged;
    // Text that does not parse may leave the animator without a controller, so the state is
    // checked only when there is one.
    if (a.runtimeAnimatorController()) {
      EXPECT_EQ(a.GetCurrentStateName(0), "Idle");
    }
  }
  // A controller path that names no file.
  test::Harness h;
  auto& go = h.Create("X");
  auto* a = go.AddComponent<Animator>();
  EXPECT_FALSE(a->SetControllerPath("Animation/Controllers/NoSuchController"));
  h.Frames(2);
  EXPECT_TRUE(h.log().Contains("'Animation/Controllers/NoSuchController' not found", LogLevel::Error));
}

// A behaviour the game has not built yet is said once per run, not by every animator or scene that loads it.
TEST(Animator, AnUnknownStateBehaviourIsToldOncePerRun) {
  // The name has to be unique among the tests of this executable: what was already told is
  // remembered beyond a harness, so an earlier use would turn the first count into 0.
  const char* json = R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "behaviours": ["NotBuiltYet"]}]}]})";
  for (int load = 0; load < 3; ++load) {
    // Each round has a new harness with its own log, so the count covers that load alone: one
    // message for two animators in the first round, none in the later ones.
    test::Harness h;
    MakeAnimator(h, json, "A");
    MakeAnimator(h, json, "B");
    h.Frames(3);
    EXPECT_EQ(h.log().Count("unknown state behaviour 'NotBuiltYet'"), load == 0 ? 1 : 0);
  }
}

TEST(Animator, UnscaledAnimatorsRunWhilePaused) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kMachine);
  Animator& b = MakeAnimator(h, kMachine, "Panel");
  b.UpdateMode = AnimatorUpdateMode::UnscaledTime;
  Time::SetTimeScale(0);
  // One frame passes before the starting times are read, so the differences below cover only the
  // ten frames after it.
  h.Frames(1);
  float a0 = a.GetCurrentAnimatorStateInfo(0).normalizedTime, b0 = b.GetCurrentAnimatorStateInfo(0).normalizedTime;
  h.Frames(10);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime - a0, 0, 1e-6f);
  // Ten unscaled frames of 0.02 s on a one-second clip give 0.2, while the animator on scaled time
  // stands still.
  EXPECT_NEAR(b.GetCurrentAnimatorStateInfo(0).normalizedTime - b0, 0.2f, 1e-4f);
}

TEST(Animator, SpeedParameterAndAnimatorSpeedScalePlayback) {
  test::Harness h;
  Animator& a = MakeAnimator(h, R"({
    "parameters": [{"name": "mult", "type": "float", "default": 2}],
    "clips": {"A": {"length": 1}},
    "layers": [{"name": "Base", "states": [{"name": "S", "clip": "A", "speed": 0.5, "speedParameter": "mult"}]}]
  })");
  h.Frames(10);
  // The state's speed 0.5 times the parameter's default 2 is 1, so ten frames advance the clip by
  // 0.2.
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
  a.SetSpeed(2);
  h.Frames(10);
  // The animator's own speed multiplies on top: 0.5 * 2 * 2 = 2, so ten frames add 0.4 to the 0.2
  // already played.
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
  EXPECT_EQ(anim::AnimationSystem::Of(h.engine()).count(), 1u);
}

TEST(Animator, ControllerSwapRestartsInTheNewDefault) {
  test::Harness h;
  Animator& a = MakeAnimator(h, kMachine);
  a.SetFloat("speed", 1);
  h.Frames(20);
  a.SetController(anim::ControllerAsset::Parse(kEvents, "Other"));
  // Read before any frame has run: the swap itself starts the new machine. That controller names
  // no default state, so the first one listed is taken.
  EXPECT_EQ(a.GetCurrentStateName(0), "Walk");
  h.Frames(1);
  EXPECT_EQ(a.GetFloat("speed"), 0) << "the old parameters are gone";
}

namespace {
class Fader : public Behaviour {
  ENG_TYPE(Fader, Behaviour)
 public:
  float alpha = 1;
  bool flag = false;
  static void Reflect(TypeBuilder<Fader>& t) { t.Field("alpha", &Fader::alpha).Field("flag", &Fader::flag); }
};
}  // namespace

TEST(Animator, FloatCurvesDriveComponentFields) {
  // Curves address a field as type name and field name, as in "Fader.alpha", so the type must be
  // registered for the text to be resolved.
  TypeRegistry::Register<Fader>();
  test::Harness h;
  Animator& a = MakeAnimator(h, R"({
    "clips": {"FadeOut": {"length": 1, "loop": false, "curves": [
      {"path": "panel", "property": "Fader.alpha", "keys": [[0, 1], [1, 0]]},
      {"path": "panel", "property": "Fader.flag", "keys": [[0, 1]]},
      {"path": "panel", "property": "Missing.alpha", "keys": [[0, 1]]}]}},
    "layers": [{"name": "Base", "states": [{"name": "Fade", "clip": "FadeOut"}]}]
  })");
  auto& panel = h.Create("panel", a.gameObject());
  auto* fader = panel.AddComponent<Fader>();
  a.Rebind();
  h.Frames(25);
  // Half a second along the line from 1 to 0. The curve for the component that the panel lacks
  // does not stop this one.
  EXPECT_NEAR(fader->alpha, 0.5f, 1e-4f);
  // 75 frames in all are 1.5 s, past the end of the one-second clip.
  h.Frames(50);
  EXPECT_NEAR(fader->alpha, 0, 1e-6f) << "held at the end of a one-shot";
  EXPECT_FALSE(fader->flag) << "not a number field: left alone";
}

// Ten layers, each but the base masked to one bone, each clip moving every bone: a mask past the eighth
// layer that went unheard would let its layer move every bone.
TEST(Animator, MasksHoldOnEveryLayerPastTheEighth) {
  constexpr int kLayers = 10;
  Json clips = Json::object();
  Json layers = Json::array();
  for (int i = 0; i < kLayers; ++i) {
    Json curves = Json::array();
    // Clip i puts all ten bones at x = i, so a bone's final x names the last layer that wrote to
    // it.
    for (int b = 0; b < kLayers; ++b)
      curves.push_back({{"path", "b" + std::to_string(b)}, {"property", "localPosition"},
                        {"keys", Json::array({Json::array({0, i, 0, 0})})}});
    std::string clip = "L" + std::to_string(i);
    clips[clip] = {{"curves", curves}};
    Json layer = {{"name", clip}, {"states", Json::array({{{"name", "S"}, {"clip", clip}}})}};
    // The base layer stays unmasked and puts all bones at 0; layer i then may move only bone i.
    if (i > 0) layer["mask"] = Json::array({"b" + std::to_string(i)});
    layers.push_back(layer);
  }
  test::Harness h;
  Animator& a = MakeAnimator(h, Json({{"clips", clips}, {"layers", layers}}).dump());
  std::vector<Transform*> bones;
  for (int b = 0; b < kLayers; ++b) bones.push_back(h.Create("b" + std::to_string(b), a.gameObject()).transform());
  a.Rebind();
  h.Frames(2);
  // Bone 3, for example, must read 3. If layer 9 ignored its mask, all bones would read 9.
  for (int b = 0; b < kLayers; ++b) EXPECT_FLOAT_EQ(bones[static_cast<size_t>(b)]->localPosition().x, b) << "bone " << b;
}
