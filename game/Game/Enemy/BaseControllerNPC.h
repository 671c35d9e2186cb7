#pragma once
// The base of every NPC behaviour template (simple walker, sidewalk pedestrian, smart fighter). The NPC root
// takes one from the pool, parents it under the character and initialises it with the character; a template
// may bring its own animation graph, which the character keeps until another controller brings one.
#include "eng/core/Engine.h"

namespace eng {
class Animator;
}

namespace Game::Enemy {

class BaseNPC;

class BaseControllerNPC : public eng::Behaviour {
  ENG_TYPE(BaseControllerNPC, eng::Behaviour)

 public:
  eng::Ref<eng::Animator> AnimatorWithController;  // optional: its controller asset goes to the character

  static void Reflect(eng::TypeBuilder<BaseControllerNPC>& t);

  bool IsInited() const { return isInited; }

  // Called only by the root's switch.
  virtual void Init(BaseNPC* npc);
  virtual void DeInit();

  // The per-frame step; every subclass runs the base step first.
  void Update() override {}

 protected:
  eng::Ref<BaseNPC> CurrentControlledNpc;

 private:
  bool isInited = false;
};

}  // namespace Game::Enemy
