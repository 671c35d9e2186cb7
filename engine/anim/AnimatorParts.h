#pragma once
// What the animator's sources share: the component is one class whose parts live in four files,
// Animator.cpp (set-up and the frame's order), AnimatorStateMachine.cpp (parameters, layers, states and
// transitions), AnimatorPose.cpp (curve channels, blending into the pose, events, root motion) and
// AnimatorIk.cpp (look-at and limb goals).
#include <algorithm>
#include <cmath>

#include "eng/anim/Animator.h"
#include "eng/anim/AnimationSystem.h"
#include "eng/anim/Ik.h"
#include "eng/anim/Rig.h"
#include "eng/core/Engine.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
