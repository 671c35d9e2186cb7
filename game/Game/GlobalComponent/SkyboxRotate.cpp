/*
 * Derives the sky's angle afresh from game time, so no error accumulates: 100 s gives 35 degrees.
 */
#include "Game/GlobalComponent/SkyboxRotate.h"

#include "eng/core/Engine.h"
#include "eng/core/Time.h"
#include "eng/render/Light.h"
#include "eng/render/Material.h"

void SkyboxRotate::FixedUpdate() {
  if (eng::Material* sky = eng::RenderSettings::skybox.get()) sky->SetFloat("_Rotation", eng::Time::time() * DegreesPerSecond);
}
