#pragma once
// The minimap. So far it remembers the object it follows (the player, or the vehicle the player drives)
// and switches between the small map and the full map (the object FullMap, shown while full).
#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"

namespace Game::UI {

class MiniMap : public eng::Behaviour {
  ENG_TYPE(MiniMap, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> DefaultTarget;
  eng::Ref<eng::GameObject> UserMark;  // the point the player chose on the full map
  eng::Ref<eng::GameObject> FullMap;

  static void Reflect(eng::TypeBuilder<MiniMap>& t);

  // The registered minimap; before one registers, the first in the scene (nullptr when none).
  static MiniMap* Instance();

  void SetTarget(eng::GameObject* target) { this->target = target; }
  void ResetTarget() { target = DefaultTarget; }
  eng::GameObject* Target() const { return target.get(); }
  // 1 the full map, 0 the small one.
  void ChangeMapSize(int fullScreen);
  bool IsFullMap() const { return fullMap; }

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<MiniMap, SingletonRegistration::FirstWins, SingletonMissing::Search>;
  eng::Ref<eng::GameObject> target;
  bool fullMap = false;
};

}  // namespace Game::UI
