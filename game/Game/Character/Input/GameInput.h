#pragma once
// Base of the input presets: a preset fills the hub's slots from the controls once a frame.
#include <array>

#include "Game/Character/Input/InputFilter.h"
#include "Game/Character/Input/InputManager.h"

namespace Game::Character::Input {

class GameInput : public eng::Behaviour {
  ENG_TYPE(GameInput, eng::Behaviour)

 public:
  using Inputs = std::array<Input, kInputTypeCount>;

  // The hub clears every slot's Valid flag before this preset fills them.
  bool ResetInputArray = false;

  virtual enum InputPreset PresetType() const = 0;
  void Awake() override;
  virtual void UpdateInput(Inputs& inputs) = 0;

  // Stores the value when the slot accepts values; a disabled slot keeps its old value and flag.
  template <class V>
  static void SetInput(Inputs& inputs, InputType type, const V& value) {
    Input& in = inputs.at(static_cast<size_t>(type));
    if (!in.Enabled) return;
    in.Value = value;
    in.Valid = true;
  }

 protected:
  InputFilter mouseFilter{10, 0.5f};
  InputFilter padFilter{10, 0.6f};
  float doubleClickTimeout = 0;
};

// The desktop cursor lock: while set, a look stick at rest gives way to the mouse axes. Nothing in the
// game sets it yet; the desktop mapping already feeds the look axes from a right-button drag.
class CursorLocking {
 public:
  static inline bool IsLocked = false;
};

}  // namespace Game::Character::Input
