/*
 * Both classes plug into the manager through the Cutscene overrides and finish by calling their
 * own EndScene with a check, which lets the frame advance.
 */
#pragma once
// The parts a cutscene frame runs: a colour fade of the cutscene panel and the player walking by himself
// to a point.
#include <optional>

#include "Game/Character/Input/InputFilter.h"
#include "Game/GlobalComponent/Cutscene/CutsceneManager.h"
#include "eng/core/Routine.h"
#include "eng/math/Color.h"

namespace eng {
class Image;
class NavMeshAgent;
}  // namespace eng

namespace Game::GlobalComponent {

class AnimatePanel : public Cutscene {
  ENG_TYPE(AnimatePanel, Cutscene)

 public:
  eng::Color StartColor = eng::Color(0, 0, 0, 0);
  eng::Color EndColor = eng::Color(0, 0, 0, 1);
  // The running colour, blended further from its own last value at each update.
  eng::Color CurrentColor;
  // Seconds of game time; it has to stay below the frame's Time, or the manager breaks the
  // cutscene off first.
  float TimeOut = 1;
  float Speed = 1;

  static void Reflect(eng::TypeBuilder<AnimatePanel>& t);
  void StartScene() override;
  void EndScene(bool isCheck) override;
  void Update() override;

 private:
  float timer = 0;
  eng::Ref<eng::Image> img;
};

class CutscenePlayerMoveToPoint : public Cutscene {
  ENG_TYPE(CutscenePlayerMoveToPoint, Cutscene)

 public:
  // Seconds between checks in Walk, so arrival can be noticed up to a quarter of a second late.
  static constexpr float StepTime = 0.25f;

  float MoveSpeed = 1;
  eng::Ref<eng::Transform> EndPosition;
  float DistanceToPoint = 0.5f;

  static void Reflect(eng::TypeBuilder<CutscenePlayerMoveToPoint>& t);
  void StartScene() override;
  void EndScene(bool isCheck) override;
  void Update() override;

 private:
  eng::Routine Walk();

  eng::Ref<Character::CharacterController::Player> player;
  eng::Ref<eng::NavMeshAgent> agent;
  std::optional<Character::Input::InputFilter> velocityFilter;
  // True only between the start of the actual walk and EndScene; it keeps Update from animating a
  // player still in a vehicle.
  bool walking = false;
};

}  // namespace Game::GlobalComponent
