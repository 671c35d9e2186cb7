/*
 * Keeps one array of typed input slots and has the current preset refill it each frame. Awake
 * prepares the slots, gathers the presets on the same object and picks one; GameUpdate then clears
 * and fills, and readers go through GetInput.
 */
#include "Game/Character/Input/InputManager.h"

#include "Game/Character/Input/GameInput.h"
#include "Game/Character/Utils/CameraInstance.h"
#include "eng/core/Fields.h"

namespace Game::Character::Input {

InputManager* InputManager::Instance() {
  return Singleton::Get();
}

InputManager* InputManager::MakeInstance() {
  return Utils::CameraInstance::CreateInstance<InputManager>("CameraInput");
}

InputManager* InputManager::InstanceOrNull() { return Singleton::GetOrNull(); }

void InputManager::Awake() {
  Singleton::Register(this);
  for (int i = 0; i < kInputTypeCount; ++i) {
    Input& in = inputs[static_cast<size_t>(i)];
    in = Input{};
    in.Type = static_cast<InputType>(i);
  }
  GameInputs = gameObject()->GetComponents<GameInput>();
  SetInputPreset(InputPreset);
  // Slots start disabled and GameInput::SetInput drops writes to disabled slots, so without this
  // no value would arrive.
  EnableInputGroup(InputGroup::All, true);
}

void InputManager::Start() {
  // The touch layer of devices is the on-screen controls themselves; nothing reads the flag here.
  MobileInput = false;
}

void InputManager::OnDestroy() {
  Singleton::Unregister(this);
}

Input& InputManager::GetInput(InputType type) { return inputs.at(static_cast<size_t>(type)); }

// When no live preset has the asked type, both the current preset and the InputPreset field stay
// as they were.
void InputManager::SetInputPreset(enum InputPreset preset) {
  for (GameInput* gi : GameInputs) {
    if (gi && !gi->IsDestroyed() && gi->PresetType() == preset) {
      currInput = gi;
      InputPreset = preset;
      return;
    }
  }
}

void InputManager::EnableInputGroup(InputGroup inputGroup, bool status) {
  int from = 0, to = -1;
  switch (inputGroup) {
    case InputGroup::CameraMove: from = 0, to = 5; break;
    // Fire to Action; slot 18, InputLast, is reached only through All.
    case InputGroup::Character: from = 6, to = 17; break;
    case InputGroup::All: from = 0, to = kInputTypeCount - 1; break;
    default: return;
  }
  for (int i = from; i <= to; ++i) inputs[static_cast<size_t>(i)].Enabled = status;
}

void InputManager::ResetInputArray() {
  for (auto& in : inputs) in.Valid = false;
}

void InputManager::GameUpdate() {
  IsValid = true;
  GameInput* preset = currInput.get();
  if (!preset) {
    // A preset added after the hub woke is taken up; without any, the slots stay cleared.
    GameInputs = gameObject()->GetComponents<GameInput>();
    SetInputPreset(InputPreset);
    preset = currInput.get();
    if (!preset) {
      ResetInputArray();
      return;
    }
  }
  // Otherwise a slot the preset skips would stay valid with last frame's value.
  if (preset->ResetInputArray) ResetInputArray();
  // Catches a direct change of the InputPreset field. The local pointer still fills this frame;
  // the new preset takes over on the next.
  if (preset->PresetType() != InputPreset) SetInputPreset(InputPreset);
  preset->UpdateInput(inputs);
}

void InputManager::Reflect(eng::TypeBuilder<InputManager>& t) {
  t.Field("FilterInput", &InputManager::FilterInput).Field("InputPreset", &InputManager::InputPreset);
}

}  // namespace Game::Character::Input
