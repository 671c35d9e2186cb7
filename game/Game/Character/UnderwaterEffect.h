#pragma once
// The underwater look: close fog of the water's colour and a background of the same colour while the
// camera is below the water surface reported near the player.
#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"
#include "eng/render/Camera.h"

namespace Game::Character {

class UnderwaterEffect : public eng::Behaviour {
  ENG_TYPE(UnderwaterEffect, eng::Behaviour)

 public:
  static constexpr float NoWater = -1000.0f;

  eng::Color FogColor;
  float FogDensity = 0;
  // Under water the fog ends here and starts at a quarter of it.
  float FogStartDistance = 0;

  static void Reflect(eng::TypeBuilder<UnderwaterEffect>& t);

  // The registered component; else the first one in the scene, remembered.
  static UnderwaterEffect* Instance();
  // The water surface height near the player, reported every physics step while the player is at water.
  void SetDepth(float d) { depth = d; }
  float Depth() const { return depth; }
  bool EffectEnabled() const { return effectEnabled; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TurnOn();
  void TurnOff();

  eng::Color noramalColor;
  eng::Ref<eng::Camera> gameCamera;
  float depth = NoWater;
  bool effectEnabled = false;
  using Singleton = SceneSingleton<UnderwaterEffect, SingletonRegistration::LastWins, SingletonMissing::Search>;
};

}  // namespace Game::Character
