#pragma once
// Base of the behaviours that drive a non-player character; its root switches between them.
#include "eng/core/Engine.h"

namespace Game::Enemy {

class BaseNPC;

class BaseControllerNPC : public eng::Behaviour {
  ENG_TYPE(BaseControllerNPC, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<BaseControllerNPC>& t);

  virtual void Init(BaseNPC* controlledNpc);
  virtual void DeInit();
  bool IsInited() const { return isInited; }
  BaseNPC* CurrentControlledNpc() const { return currentControlledNpc.get(); }

 protected:
  eng::Ref<BaseNPC> currentControlledNpc;

 private:
  bool isInited = false;
};

}  // namespace Game::Enemy
