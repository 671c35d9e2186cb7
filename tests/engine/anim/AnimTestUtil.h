/*
 * Supplies the animator tests with their common parts. MakeAnimator turns controller JSON into a
 * running animator on a new object of the harness. The two recorders write down what the animator
 * calls, one for clip events and one for state callbacks, so that a test can compare the exact
 * sequence of calls with the one it expects.
 */
#pragma once
// Helpers for animator tests: controllers from strings, a receiver of clip events, a recording behaviour.
#include <string>
#include <vector>

#include "eng/anim/Animator.h"
#include "eng/test/Harness.h"

namespace animtest {

inline eng::Animator& MakeAnimator(eng::test::Harness& h, const std::string& controllerJson,
                                   const std::string& name = "Hero") {
  auto& go = h.Create(name);
  auto* a = go.AddComponent<eng::Animator>();
  a->SetController(eng::anim::ControllerAsset::Parse(controllerJson, "Test"));
  return *a;
}

// Receives clip events by name and keeps the calls in order.
class EventSink : public eng::Behaviour {
  ENG_TYPE(EventSink, eng::Behaviour)

 public:
  std::vector<std::string> calls;
  static void Reflect(eng::TypeBuilder<EventSink>& t) {
    // A clip event finds its receiver by these registered names, so they must match the "function"
    // texts in the controller JSON.
    t.Method("Step", &EventSink::Step).Method("Hit", &EventSink::Hit).Method("Mark", &EventSink::Mark);
  }
  void Step(int foot) { calls.push_back("Step" + std::to_string(foot)); }
  void Hit() { calls.push_back("Hit"); }
  void Mark(std::string s) { calls.push_back("Mark:" + s); }
};

// Logs its state callbacks into a shared list.
class RecorderBehaviour : public eng::StateMachineBehaviour {
  ENG_TYPE(RecorderBehaviour, eng::StateMachineBehaviour)

 public:
  std::string Label;
  // One list for all recorders, so the order between a state's and a machine's callbacks shows.
  // Being static it outlives a harness; a test clears it before comparing.
  static std::vector<std::string>& Log() {
    static std::vector<std::string> l;
    return l;
  }
  static void Reflect(eng::TypeBuilder<RecorderBehaviour>& t) { t.Field("Label", &RecorderBehaviour::Label); }
  void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo& s, int) override {
    Log().push_back(Label + ".enter");
  }
  void OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& s, int) override {
    Log().push_back(Label + ".update");
    lastTime = s.normalizedTime;
  }
  void OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&, int) override { Log().push_back(Label + ".exit"); }
  void OnStateMachineEnter(eng::Animator&, int) override { Log().push_back(Label + ".machineEnter"); }
  void OnStateMachineExit(eng::Animator&, int) override { Log().push_back(Label + ".machineExit"); }
  float lastTime = 0;
};

}  // namespace animtest
