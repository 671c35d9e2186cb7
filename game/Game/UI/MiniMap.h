#pragma once
// The minimap. So far it only remembers the object it follows: the player, or the vehicle the player
// drives.
#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"

namespace Game::UI {

class MiniMap : public eng::Behaviour {
  ENG_TYPE(MiniMap, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> DefaultTarget;
  eng::Ref<eng::GameObject> UserMark;  // the point the player chose on the full map

  static void Reflect(eng::TypeBuilder<MiniMap>& t);

  // The registered minimap; before one registers, the first in the scene (nullptr when none).
  static MiniMap* Instance();

  void SetTarget(eng::GameObject* target) { this->target = target; }
  void ResetTarget() { target = DefaultTarget; }
  eng::GameObject* Target() const { return target.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<MiniMap, SingletonRegistration::FirstWins, SingletonMissing::Search>;
  eng::Ref<eng::GameObject> target;
};

}  // namespace Game::UI
