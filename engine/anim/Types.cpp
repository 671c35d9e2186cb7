// The anim module's types that scene data may name: the animator and rig bones.
#include "eng/core/Registration.h"

#include "eng/anim/Animator.h"
#include "eng/anim/Rig.h"

namespace eng {

void RegisterAnimTypes() {
  TypeRegistry::Register<Animator>();
  TypeRegistry::Register<RigBone>();
}

}  // namespace eng
