// The audio module's types that scene data may name: sources and the listener.
// Registering makes each description here, so every library carries its own types' descriptions.
#include "eng/core/Registration.h"

#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"

namespace eng {

void RegisterAudioTypes() {
  TypeRegistry::Register<AudioSource>();
  TypeRegistry::Register<AudioListener>();
}

}  // namespace eng
