#pragma once
// The sidewalk walker: walks one lane of a link of the sidewalk graph, picks the next link on arrival, and
// turns back along its link after standing blocked for 4 s.
#include <memory>
#include <optional>

#include "Game/Enemy/SimpleHumanoidController.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"

namespace Game::Traffic {
class RoadPoint;
}

namespace Game::Enemy {

class PedestrianHumanoidController : public SimpleHumanoidController {
  ENG_TYPE(PedestrianHumanoidController, SimpleHumanoidController)

 public:
  static constexpr float StayTimeout = 4;
  static constexpr float SlowUpdatePeriod = 0.5f;

  static void Reflect(eng::TypeBuilder<PedestrianHumanoidController>&) {}

  void Init(BaseNPC* npc) override;
  void DeInit() override;

  // The spawner's first path: the link from→to and its lane (from 1).
  void InitPedestrianPath(std::shared_ptr<Traffic::RoadPoint> from, std::shared_ptr<Traffic::RoadPoint> to, int line);

  const Traffic::RoadPoint* CurrentFromPoint() const { return currentFromPoint.get(); }
  const Traffic::RoadPoint* CurrentToPoint() const { return currentToPoint.get(); }
  int CurrentLine() const { return currentLine; }
  float StayingTime() const { return stayingTime; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  void RecalcMovePoint();
  void SlowUpdate();

  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  std::shared_ptr<Traffic::RoadPoint> currentFromPoint, currentToPoint;
  int currentLine = 1;
  float stayingTime = 0;
};

}  // namespace Game::Enemy
