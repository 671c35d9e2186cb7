#pragma once
// Handles trigger stays and does nothing with them; added beside triggers that want stay reports kept
// coming to their object.
#include "eng/core/Component.h"

namespace Game::Traffic {

class ActivateOnTriggerStayHack : public eng::Behaviour {
  ENG_TYPE(ActivateOnTriggerStayHack, eng::Behaviour)

 public:
  void OnTriggerStay(eng::Collider*) override {}
};

}  // namespace Game::Traffic
