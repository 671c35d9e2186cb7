/*
 * Holds the one active renderer and implements the renderer that draws nothing but records what it
 * was asked to draw. Slot starts with a NullRenderer and Set replaces null with a new one, so
 * Current has an object to dereference.
 */
#include "eng/render/Device.h"

#include <mutex>

#include <imgui.h>

namespace eng::render {

void NullRenderer::BeginFrame(int width, int height, bool) {
  current_ = {};
  current_.width = width;
  current_.height = height;
}

void NullRenderer::DrawCamera(const CameraPass& pass) {
  // Only the frame's first camera sets the colour that ReadFrame later fills its picture with.
  if (current_.cameras == 0) current_.firstClear = pass.background;
  ++current_.cameras;
  for (const auto* list : {&pass.opaque, &pass.transparent})
    for (const DrawItem& d : *list)
      current_.draws.push_back(
          {pass.cameraIndex, d.renderer, d.layer, d.material ? d.material->color() : Color::white(), list == &pass.transparent});
  for (const ProjectorPass& p : pass.projectors) current_.projected += static_cast<int>(p.receivers.size());
}

void NullRenderer::DrawGui(ImDrawData* data, float) {
  if (data) current_.guiLists += data->CmdListsCount;
}

// The picture is one flat opaque colour; a frame without area returns false.
bool NullRenderer::ReadFrame(std::vector<Color32>& pixels, int& width, int& height) {
  width = current_.width;
  height = current_.height;
  Color c = current_.firstClear;
  c.a = 1;
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(c));
  return width > 0 && height > 0;
}

int NullRenderer::CountLayer(int layer) const {
  int n = 0;
  // Counts from last_, not from the current_ record that the draw calls fill.
  for (const Draw& d : last_.draws) n += d.layer == layer;
  return n;
}

namespace {
// The function-local static is built on first use, so it is ready however early a caller asks.
std::unique_ptr<IRenderer>& Slot() {
  static std::unique_ptr<IRenderer> device = std::make_unique<NullRenderer>();
  return device;
}
}  // namespace

IRenderer& Device::Current() { return *Slot(); }

void Device::Set(std::unique_ptr<IRenderer> device) {
  Slot() = device ? std::move(device) : std::make_unique<NullRenderer>();
}

NullRenderer* Device::null() { return dynamic_cast<NullRenderer*>(Slot().get()); }

}  // namespace eng::render
