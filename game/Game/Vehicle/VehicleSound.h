#pragma once
// A vehicle's sound set: the gear-shift clip and one engine clip per gear. The car controller puts its
// model's clips in here when a drive starts.
#include <vector>

#include "eng/audio/AudioClip.h"
#include "eng/core/Component.h"

namespace Game::Vehicle {

class VehicleSound : public eng::Behaviour {
  ENG_TYPE(VehicleSound, eng::Behaviour)

 public:
  eng::AudioClipPtr GearShiftSound;
  std::vector<eng::AudioClipPtr> EngineSounds;

  static void Reflect(eng::TypeBuilder<VehicleSound>& t);
};

}  // namespace Game::Vehicle
