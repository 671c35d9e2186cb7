// The render module's types that scene data may name: cameras, lights, renderers and post effects.
// Registering makes each description here, so every library carries its own types' descriptions.
#include "eng/core/Registration.h"

#include "eng/render/Camera.h"
#include "eng/render/Light.h"
#include "eng/render/PostEffect.h"
#include "eng/render/Projector.h"
#include "eng/render/Renderers.h"
#include "eng/core/Fields.h"

namespace eng {

void RegisterRenderTypes() {
  TypeRegistry::Register<Camera>();
  TypeRegistry::Register<Light>();
  TypeRegistry::Register<SceneRenderSettings>();
  TypeRegistry::Register<PostEffect>();
  TypeRegistry::Register<MaterialPostEffect>();
  TypeRegistry::Register<Renderer>();
  TypeRegistry::Register<MeshFilter>();
  TypeRegistry::Register<MeshRenderer>();
  TypeRegistry::Register<SpriteRenderer>();
  TypeRegistry::Register<LineRenderer>();
  TypeRegistry::Register<TrailRenderer>();
  TypeRegistry::Register<ParticleSystem>();
  TypeRegistry::Register<Projector>();
}

}  // namespace eng
