// The audio module's types that scene data may name: sources and the listener.
#include "eng/core/Registration.h"

#include "eng/audio/AudioSource.h"

namespace eng {

void RegisterAudioTypes() {
  TypeRegistry::Register<AudioSource>();
  TypeRegistry::Register<AudioListener>();
}

}  // namespace eng
