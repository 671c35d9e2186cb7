#pragma once
// A component that writes every callback it gets into a shared journal.
#include <string>
#include <vector>

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"

namespace coretest {

// Makes the recorders nameable in scene text (a test calls it before loading one).
void RegisterTypes();

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public eng::Behaviour {
  ENG_TYPE(Recorder, eng::Behaviour)

 public:
  std::string Tag = "R";
  int Counter = 0;
  eng::Ref<eng::GameObject> Other;
  eng::Ref<Recorder> OtherRecorder;
  std::vector<int> Numbers;

  static void Reflect(eng::TypeBuilder<Recorder>& t) {
    t.Field("Tag", &Recorder::Tag)
        .Field("Counter", &Recorder::Counter)
        .Field("Other", &Recorder::Other)
        .Field("OtherRecorder", &Recorder::OtherRecorder)
        .Field("Numbers", &Recorder::Numbers)
        .Method("Ping", &Recorder::Ping)
        .Method("Say", &Recorder::Say);
  }
  void Note(const std::string& what) { Journal().push_back(Tag + ":" + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void Ping() {
    ++Counter;
    Note("Ping");
  }
  void Say(std::string s) { Note("Say " + s); }
};

// Only wakes and updates: to show that lists hold only what a type overrides.
class Quiet : public eng::Behaviour {
  ENG_TYPE(Quiet, eng::Behaviour)
};

inline std::vector<std::string> Take() {
  auto j = Journal();
  Journal().clear();
  return j;
}

// Entries of the journal that start with a prefix.
inline std::vector<std::string> Only(const std::vector<std::string>& j, const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& s : j)
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

}  // namespace coretest
