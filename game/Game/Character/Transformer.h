#pragma once
// The robot-to-car transformation of a robot character. So far it only knows which form it is in.
#include <cstdint>

#include "eng/core/Engine.h"

namespace Game::Character {

enum class TransformerForm : int32_t { Robot = 0, Car = 1 };

class Transformer : public eng::Behaviour {
  ENG_TYPE(Transformer, eng::Behaviour)

 public:
  TransformerForm currentForm = TransformerForm::Robot;

  static void Reflect(eng::TypeBuilder<Transformer>& t);

  bool IsCarForm() const { return currentForm == TransformerForm::Car; }
  // Back to the robot at once. The turning itself comes with the transformation.
  void ResetToRobotForm() { currentForm = TransformerForm::Robot; }
};

}  // namespace Game::Character
