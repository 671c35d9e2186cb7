#pragma once
// The OpenGL 3.3 core renderer device. Made by the host once a context is current.
#include <memory>
#include <string>

#include "eng/render/Device.h"

namespace eng::render {

// getProc resolves GL entry points (the host passes SDL's). nullptr with a reason when the context lacks
// something the renderer needs.
std::unique_ptr<IRenderer> CreateGlRenderer(void* (*getProc)(const char*), std::string* error);
// The window's drawable size, which offscreen frames are scaled back to.
void SetGlWindowSize(IRenderer& renderer, int width, int height);

}  // namespace eng::render
