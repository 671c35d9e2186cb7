#pragma once
// The immediate-mode layer's context (Dear ImGui) shared by the renderer and the user interface.
struct ImFont;

namespace eng::render::gui {

// Creates the context on first use. With withTextFont the Chinese text font (WenQuanYi Micro Hei, the
// common simplified range) is loaded; without it (headless) only the small built-in font, which is quick.
// A missing font file gets a log line and the built-in font.
void EnsureContext(bool withTextFont);
bool HasContext();
// The font user interface text draws with, and the pixel size it was rasterised at.
ImFont* TextFont();
float TextFontSize();
// True when the Chinese font could be loaded.
bool HasChineseFont();

}  // namespace eng::render::gui
