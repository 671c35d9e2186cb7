#pragma once
// A full-screen pass that redraws the frame as ink hatching. Without its shader the frame passes through.
#include <memory>

#include "eng/render/PostEffect.h"

namespace Game::PostEffect {

class PostEffectDrawingCrosshatch : public eng::PostEffect {
  ENG_TYPE(PostEffectDrawingCrosshatch, eng::PostEffect)

 public:
  static inline const char* const ShaderName = "PostEffect/Drawing_Crosshatch";
  // The line width shared by every instance; taken from Width when a component starts.
  static inline float ChangeWidth = 2;

  std::shared_ptr<eng::Shader> ScShader;
  float timeX = 1;
  eng::Vector4 screenResolution;
  float Width = 2;

  static void Reflect(eng::TypeBuilder<PostEffectDrawingCrosshatch>& t);

  // Made from the shader on first use.
  eng::Material* Material();
  bool HasMaterial() const { return scMaterial != nullptr; }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnRenderImage(eng::RenderTexture* source, eng::RenderTexture* destination) override;

 private:
  std::shared_ptr<eng::Material> scMaterial;
};

}  // namespace Game::PostEffect
