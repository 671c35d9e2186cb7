#pragma once
// Eases the camera toward a viewing point placed beside the shown item.
#include "Game/Character/Modes/CameraMode.h"

namespace Game::Character::Modes {

class ShopCameraMode : public CameraMode {
  ENG_TYPE(ShopCameraMode, CameraMode)

 public:
  float Indent = -2;
  // Fraction of the remaining way covered per frame (not scaled by frame time).
  float CameraSpeed = 0.01f;

  static void Reflect(eng::TypeBuilder<ShopCameraMode>& t);

  enum Modes::Type Type() const override { return Modes::Type::Shop; }
  void Init() override;
  void SetCameraTarget(eng::Transform* target) override;
  bool SetCameraConfigMode(const std::string&) override { return false; }
  void GameUpdate() override;

  eng::GameObject* PositionFinder() const { return positionFinder.get(); }

 private:
  void PositionFinderInit();
  eng::Ref<eng::GameObject> positionFinder;
};

}  // namespace Game::Character::Modes
