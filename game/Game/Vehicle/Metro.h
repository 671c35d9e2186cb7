#pragma once
// A metro station: the trigger at the bottom of its entrance, the point where travellers come out, its
// enter and exit cutscenes, its mark on the map and the box cleared of vehicles while the exit plays.
#include <functional>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Fields.h"
#include "eng/math/Vector3.h"

namespace eng {
class Rigidbody;
}
namespace Game::UI {
class MetroMarkForMiniMap;
}

namespace Game::GlobalComponent {

class CutsceneManager;

class Metro : public eng::Behaviour {
  ENG_TYPE(Metro, eng::Behaviour)

 public:
  // A box in the station's frame: centre and half extents.
  struct Box {
    eng::Vector3 center;
    eng::Vector3 extents;
    static void DescribeFields(eng::RecordFields<Box>& d);
  };

  static constexpr float MetroHight = -2;

  eng::Ref<eng::Transform> EnterPoint;
  eng::Ref<CutsceneManager> MainEnterCutsceneManager;
  eng::Ref<CutsceneManager> MainExitCutsceneManager;
  eng::Ref<UI::MetroMarkForMiniMap> MetroMark;
  Box DeathBox;

  static void Reflect(eng::TypeBuilder<Metro>& t);

  // Starts the enter cutscene; callback runs at its normal end.
  void EnterInMetro(std::function<void()> callback);
  // The arrival here: the player at the enter point, the exit cutscene.
  void ExitFromMetro();
  // Destroys every vehicle standing in the box.
  void RemoveObstructive();
  const std::vector<eng::Ref<eng::Rigidbody>>& ObstructiveRigids() const { return m_ObstructiveRigids; }
  bool Registered() const { return registered; }

  void Start() override;
  void OnTriggerEnter(eng::Collider* other) override;

 private:
  std::vector<eng::Ref<eng::Rigidbody>> m_ObstructiveRigids;
  bool registered = false;
};

}  // namespace Game::GlobalComponent
