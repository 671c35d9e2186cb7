/*
 * Copies the axes and buttons of Controls into the hub's slots once per call. Look values go in
 * raw, move values pass through padFilter, and buttons are stored as held states.
 */
#include "Game/Character/Input/ThirdPersonInput.h"

#include "Game/UI/Controls.h"
#include "eng/math/Mathf.h"

namespace Game::Character::Input {

using Game::UI::Controls;

void ThirdPersonInput::UpdateInput(Inputs& inputs) {
  eng::Vector2 look(Controls::GetAxis("Horizontal_R"), Controls::GetAxis("Vertical_R"));
  SetInput(inputs, InputType::Rotate, look);
  // The mouse value replaces the resting stick's value written just above, so the order of the two
  // writes matters.
  if (look.sqrMagnitude() < eng::Mathf::Epsilon && CursorLocking::IsLocked)
    SetInput(inputs, InputType::Rotate, eng::Vector2(Controls::GetAxis("Mouse X"), Controls::GetAxis("Mouse Y")));

  SetInput(inputs, InputType::Reset, Controls::GetButton("Reset"));

  // Sampled even while Move is disabled, so the history stays current. With coefficient 0.6, a
  // stick pushed from rest to 1 reads about 0.40 on the first frame and 0.65 on the second.
  padFilter.AddSample(eng::Vector2(Controls::GetAxis("Horizontal"), Controls::GetAxis("Vertical")));
  SetInput(inputs, InputType::Move, padFilter.GetValue());

  SetInput(inputs, InputType::Aim, Controls::GetButton("Aim"));
  SetInput(inputs, InputType::Fire, Controls::GetButton("Fire"));
  SetInput(inputs, InputType::Crouch, Controls::GetButton("Crouch"));
  SetInput(inputs, InputType::Walk, Controls::GetButton("Walk"));
  SetInput(inputs, InputType::Jump, Controls::GetButton("Jump"));
  SetInput(inputs, InputType::Sprint, Controls::GetButton("Sprint"));
  SetInput(inputs, InputType::MeleeArm, Controls::GetButton("Jab"));
  SetInput(inputs, InputType::MeleeFoot, Controls::GetButton("Cross"));
  SetInput(inputs, InputType::ShootRope, Controls::GetButton("ShootRope"));
  SetInput(inputs, InputType::Fly, Controls::GetButton("Fly"));
  SetInput(inputs, InputType::Action, Controls::GetButton("Action"));
}

}  // namespace Game::Character::Input
