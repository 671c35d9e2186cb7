#pragma once
// Collects cameras, renderers and lights, culls per camera and drives the renderer device each frame.
#include <vector>

#include "eng/core/Engine.h"
#include "eng/render/Device.h"
#include "eng/render/PostEffect.h"
#include "eng/render/Projector.h"

namespace eng {

namespace render {

class RenderSystem : public Subsystem {
 public:
  // The engine's render system, made on first use; Current() gives the current engine's, or null.
  static RenderSystem& Of(Engine& engine);
  static RenderSystem* Current();

  int Order() const override { return 1000; }
  void OnAfterLateUpdate() override;
  void OnRenderBegin() override;
  void OnRenderEnd() override;

  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(Projector* p);
  void Remove(Projector* p);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Light*>& lights() const { return lights_; }

  // The immediate-mode layer's draw data of this frame (the user interface hands it over after its pass).
  void SubmitGui(ImDrawData* data) { gui_ = data; }
  // Builds one camera's pass as the device would get it (tests look at culling through this).
  render::CameraPass BuildPass(const Camera& camera, int index, float scale);
  long frame() const { return frame_; }

 private:
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<Renderer*> tickers_;
  std::vector<Light*> lights_;
  std::vector<Projector*> projectors_;
  ImDrawData* gui_ = nullptr;
  long frame_ = 0;
  uint64_t enableCounter_ = 0;
  int frameScale_ = 1;
  bool offscreen_ = false;
  std::vector<std::pair<std::string, int>> captures_;
  std::vector<std::shared_ptr<RenderTexture>> postTargets_;
};

}  // namespace render

}  // namespace eng
