#pragma once
// The types scene data may name, registered once at start-up by every executable (the game, the tools, the
// test and benchmark mains) before a scene loads. Each module lists its own; calling again is harmless.
#include "eng/core/Reflection.h"

namespace eng {

void RegisterCoreTypes();     // eng_core
void RegisterPhysicsTypes();  // eng_physics
void RegisterAnimTypes();     // eng_anim
void RegisterNavTypes();      // eng_nav
void RegisterAudioTypes();    // eng_audio
void RegisterRenderTypes();   // eng_render
void RegisterUiTypes();       // eng_ui

// All of the above in this order, then the hooks that tie modules together: root motion into bodies,
// static colliders into navigation geometry, scripted touches into the interface (eng_bridge).
void RegisterEngineTypes();

}  // namespace eng
