#pragma once
// The on-screen display of a character stat (bars and texts derive from it).
#include "eng/core/Component.h"

namespace Game::Character::Stats {

class CharacterStatDisplay : public eng::Behaviour {
  ENG_TYPE(CharacterStatDisplay, eng::Behaviour)

 public:
  float max = 0;

  // Shows the value, clamped to 0..max when max > 0.
  virtual void SetCurrent(float current);
  // The reaction to a change of the given amount (bars blink).
  virtual void OnChanged(float amount) = 0;

  float shown() const { return shown_; }

 protected:
  float shown_ = 0;
};

}  // namespace Game::Character::Stats
