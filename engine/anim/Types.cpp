// The anim module's types that scene data may name: the animator, the clip player and rig bones.
// Registering makes each description here, so every library carries its own types' descriptions.
#include "eng/core/Registration.h"

#include "eng/anim/Animation.h"
#include "eng/anim/Animator.h"
#include "eng/anim/Rig.h"
#include "eng/core/Fields.h"

namespace eng {

void RegisterAnimTypes() {
  TypeRegistry::Register<Animation>();
  TypeRegistry::Register<Animator>();
  TypeRegistry::Register<RigBone>();
}

}  // namespace eng
