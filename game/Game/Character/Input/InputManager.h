#pragma once
// The input hub: once a frame (driven by the camera manager) it clears its typed slots and lets the
// current input preset fill them, so gameplay asks "is Jump held" or "what is Move" and never names a
// control.
#include <array>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"

namespace Game::Character::Input {

class GameInput;

enum class InputType {
  Pan = 0,
  Zoom = 1,
  Rotate = 2,
  Move = 3,
  Reset = 4,
  Aim = 5,
  Fire = 6,
  Crouch = 7,
  Walk = 8,
  Sprint = 9,
  Jump = 10,
  Die = 11,
  WaypointPos = 12,
  ShootRope = 13,
  MeleeArm = 14,
  MeleeFoot = 15,
  Fly = 16,
  Action = 17,
  InputLast = 18,
};
inline constexpr int kInputTypeCount = 19;

enum class InputGroup { CameraMove = 0, Character = 1, All = 2, None = 3 };

enum class InputPreset { ThirdPerson = 0, RTS = 1, RPG = 2, Orbit = 3, FPS = 4, Custom = 5 };

// What a slot holds: nothing until first written, then a bool, a 2D or a 3D vector.
using InputValue = std::variant<std::monostate, bool, eng::Vector2, eng::Vector3>;

// One typed slot.
class Input {
 public:
  bool Valid = false;
  InputType Type = InputType::Pan;
  InputValue Value;
  bool Enabled = false;
};

class InputManager : public eng::Behaviour {
  ENG_TYPE(InputManager, eng::Behaviour)

 public:
  bool FilterInput = true;
  enum InputPreset InputPreset = ::Game::Character::Input::InputPreset::ThirdPerson;
  bool MobileInput = false;
  bool IsValid = false;
  std::vector<GameInput*> GameInputs;
  static inline float DoubleClickTimeout = 0.25f;

  static void Reflect(eng::TypeBuilder<InputManager>& t);

  // The registered hub; without one, a hub under the camera root named "CameraInput" is found or made.
  static InputManager* Instance();
  // The registered hub or nullptr, never creating one.
  static InputManager* InstanceOrNull();

  // An index outside the slots throws std::out_of_range.
  Input& GetInput(InputType type);
  // The slot's value when it is valid this frame, else defaultValue; a slot holding another kind throws
  // std::bad_variant_access.
  template <class T>
  T GetInput(InputType type, const T& defaultValue) {
    Input& in = GetInput(type);
    if (!in.Valid) return defaultValue;
    return std::get<T>(in.Value);
  }
  std::array<Input, kInputTypeCount>& GetInputArray() { return inputs; }
  GameInput* GetInputPresetCurrent() const { return currInput.get(); }
  void SetInputPreset(enum InputPreset preset);
  void EnableInputGroup(InputGroup inputGroup, bool status);
  void ResetInputArray();
  // The per-frame step, run by the camera manager before the active camera mode's frame update.
  void GameUpdate();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::array<Input, kInputTypeCount> inputs;
  eng::Ref<GameInput> currInput;
  using Singleton = SceneSingleton<InputManager, SingletonRegistration::LastWins, SingletonMissing::Make>;
  friend Singleton;
  static InputManager* MakeInstance();
};

}  // namespace Game::Character::Input
