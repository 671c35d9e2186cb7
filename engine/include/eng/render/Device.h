#pragma once
// The renderer device behind the render system: OpenGL in a window, or the null renderer, which draws
// nothing and records what it was asked to draw (tests read it).
#include <memory>
#include <string>
#include <vector>

#include "eng/render/Camera.h"
#include "eng/render/Light.h"
#include "eng/render/Renderers.h"

struct ImDrawData;

namespace eng::render {

struct LightInfo {
  LightType type = LightType::Directional;
  Vector3 position, direction;
  Color color;
  float intensity = 1, range = 10, spotAngle = 30;
};

// A projector's texture over the opaque items it reaches.
struct ProjectorPass {
  Matrix4x4 worldToClip;
  Vector3 direction;  // world direction it throws along
  const Material* material = nullptr;
  std::vector<int> receivers;  // indices into the camera pass's opaque items
};

// One camera's draw: matrices, where it goes, what it clears and what it draws.
struct CameraPass {
  const Camera* camera = nullptr;
  int cameraIndex = 0;
  Matrix4x4 view, proj;
  Vector3 position, forward;
  int x = 0, y = 0, width = 0, height = 0;  // pixels of the target, origin bottom-left
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  Color background;
  const Material* skybox = nullptr;
  RenderTexture* target = nullptr;  // nullptr: the frame
  std::vector<DrawItem> opaque;       // front to back
  std::vector<DrawItem> transparent;  // back to front
  std::vector<ProjectorPass> projectors;  // drawn over the opaque items, before the transparent ones
  std::vector<LightInfo> lights;
  Color ambient;
  bool fog = false;
  Color fogColor;
  float fogStart = 0, fogEnd = 300;
  float time = 0;
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual const char* name() const = 0;
  virtual bool isNull() const = 0;
  // A frame of width x height pixels. Offscreen frames (captures, super-sized) are read back by ReadFrame
  // and shown scaled to the window by EndFrame.
  virtual void BeginFrame(int width, int height, bool offscreen) = 0;
  virtual void DrawCamera(const CameraPass& pass) = 0;
  // Draws src over dst (nullptr: the frame) through the material's shader, or copies it without one.
  virtual void Blit(Texture* src, RenderTexture* dst, const Material* material) = 0;
  // Before the immediate-mode layer's frame starts.
  virtual void GuiNewFrame() {}
  // The id the immediate-mode layer draws a texture with (uploads it when needed); 0 without a GPU.
  virtual uintptr_t GuiTexture(Texture* texture) { return 0; }
  virtual void DrawGui(ImDrawData* data, float scale) = 0;
  // The frame as it is now, rows top-down.
  virtual bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height) = 0;
  virtual void EndFrame() = 0;
};

class NullRenderer : public IRenderer {
 public:
  struct Draw {
    int camera;
    const Renderer* renderer;
    int layer;
    Color color;  // the material's main colour
    bool transparent;
  };
  struct Frame {
    int width = 0, height = 0;
    int cameras = 0;
    int blits = 0;
    int guiLists = 0;
    int projected = 0;  // opaque items that received a projector's texture
    std::vector<Draw> draws;
    Color firstClear{0, 0, 0, 1};
  };

  const char* name() const override { return "null"; }
  bool isNull() const override { return true; }
  void BeginFrame(int width, int height, bool offscreen) override;
  void DrawCamera(const CameraPass& pass) override;
  void Blit(Texture* src, RenderTexture* dst, const Material* material) override { ++current_.blits; }
  void DrawGui(ImDrawData* data, float scale) override;
  // A picture of the frame's size in the first camera's clear colour (headless screenshots still get a file).
  bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height) override;
  void EndFrame() override { last_ = std::move(current_); current_ = {}; }

  // The last finished frame.
  const Frame& last() const { return last_; }
  int CountLayer(int layer) const;

 private:
  Frame current_, last_;
};

// The process's renderer device; the null renderer until the host installs another.
class Device {
 public:
  static IRenderer& Current();
  static bool IsNull() { return Current().isNull(); }
  static void Set(std::unique_ptr<IRenderer> device);
  // The null renderer when it is the device, else nullptr.
  static NullRenderer* null();
};

}  // namespace eng::render
