/*
 * Draws the frame through a material that is made when first needed and dropped on disable, so the
 * next rendered frame builds a new one. The line width flows from the static ChangeWidth: Start
 * seeds it from the instance, and each Update copies it back.
 */
#include "Game/PostEffect/PostEffectDrawingCrosshatch.h"

#include "eng/core/Time.h"
#include "eng/core/Fields.h"

namespace Game::PostEffect {

void PostEffectDrawingCrosshatch::Start() {
  ChangeWidth = Width;
  ScShader = eng::Shader::Find(ShaderName);
  if (!eng::Graphics::supportsImageEffects()) SetEnabled(false);
}

// A Width set on one instance after Start is overwritten here; a lasting change has to go through
// ChangeWidth.
void PostEffectDrawingCrosshatch::Update() { Width = ChangeWidth; }

void PostEffectDrawingCrosshatch::OnDisable() { scMaterial.reset(); }

eng::Material* PostEffectDrawingCrosshatch::Material() {
  if (!scMaterial && ScShader) {
    scMaterial = std::make_shared<eng::Material>(ScShader);
    scMaterial->name = "Drawing_Crosshatch";
  }
  return scMaterial.get();
}

void PostEffectDrawingCrosshatch::OnRenderImage(eng::RenderTexture* source, eng::RenderTexture* destination) {
  if (!ScShader) {
    eng::Graphics::Blit(source, destination);
    return;
  }
  timeX += eng::Time::deltaTime();
  if (timeX > 100) timeX = 0;
  // Not null here: ScShader was checked above, so Material() returns the existing material or
  // makes one.
  eng::Material* m = Material();
  m->SetFloat("_TimeX", timeX);
  m->SetFloat("_Distortion", Width);
  float w = source ? static_cast<float>(source->width()) : 0.0f, h = source ? static_cast<float>(source->height()) : 0.0f;
  m->SetVector("_ScreenResolution", eng::Vector4(w, h, 0, 0));
  eng::Graphics::Blit(source, destination, m);
}

void PostEffectDrawingCrosshatch::Reflect(eng::TypeBuilder<PostEffectDrawingCrosshatch>& t) {
  t.Field("Width", &PostEffectDrawingCrosshatch::Width);
}

}  // namespace Game::PostEffect
