#pragma once
// The full-screen pass hook: a camera with an enabled post effect draws into a source picture, and the
// effect draws that into the destination (usually through a material).
#include "eng/core/Component.h"
#include "eng/render/Mesh.h"
#include "eng/render/Material.h"
#include "eng/render/Texture.h"

namespace eng {

class PostEffect : public Behaviour {
  ENG_TYPE(PostEffect, Behaviour)

 public:
  // destination nullptr means the camera's own target. The default copies the picture through.
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination);
};

// A post pass set up in scene data: draws the picture through its material.
class MaterialPostEffect : public PostEffect {
  ENG_TYPE(MaterialPostEffect, PostEffect)

 public:
  std::shared_ptr<Material> material;
  static void Reflect(TypeBuilder<MaterialPostEffect>& t);
  void OnRenderImage(RenderTexture* source, RenderTexture* destination) override;
};

class Graphics {
 public:
  // Draws source into destination (nullptr: the frame) through material's shader; without one, copies.
  // The source is bound as "_MainTex".
  static void Blit(Texture* source, RenderTexture* destination, const Material* material = nullptr);
  // Image effects run wherever there is a renderer (the null one records them).
  static bool supportsImageEffects() { return true; }
};

}  // namespace eng
