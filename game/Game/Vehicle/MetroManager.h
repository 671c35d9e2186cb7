#pragma once
// The metro: the stations, the one the player is at, the chosen destination, and the trip between them
// through the stations' cutscenes and the map panel. Going underground with one or two wanted stars loses
// the police.
#include <optional>
#include <vector>

#include "Core/SceneSingleton.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "Game/Vehicle/Metro.h"
#include "eng/core/Component.h"

namespace Game::GlobalComponent {

class MetroPanel;

class MetroManager : public eng::Behaviour {
  ENG_TYPE(MetroManager, eng::Behaviour)

 public:
  static constexpr int MaxCopStarsToLostAttention = 2;
  static constexpr float DistanceToDisableButton = 7.0f;
  static constexpr float SlowUpdateProcTime = 2.0f;
  static constexpr const char* kNotInitialized = "Metro Manager not find";

  bool InMetro = false;
  eng::Ref<Metro> CurrentMetro;
  eng::Ref<Metro> TerminusMetro;
  std::vector<eng::Ref<Metro>> Metros;
  eng::Ref<GlobalComponent::MetroPanel> MetroPanel;

  static void Reflect(eng::TypeBuilder<MetroManager>& t);

  // The registered manager; logs "Metro Manager not find" and gives nullptr when none has registered.
  static MetroManager* Instance();
  static bool InstanceExists() { return Singleton::GetOrNull() != nullptr; }

  void RegisterMetro(Metro* metro);
  void GetInMetro();
  void SetTerminus(Metro* metro);
  void TakeTheSubway();
  void ExitMetro();
  void ExitMetroCallback() { InMetro = false; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<MetroManager, SingletonRegistration::FirstWins, SingletonMissing::LogError>;
  void SlowUpdate();
  void EnterCutsceneDone();
  void LoseThePolice();

  eng::Ref<eng::Transform> player;
  eng::Ref<eng::GameObject> getInButton;
  std::optional<SlowUpdateProc> slowUpdate;
};

}  // namespace Game::GlobalComponent
