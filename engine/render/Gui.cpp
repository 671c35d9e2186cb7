/*
 * Creates the Dear ImGui context on demand and picks the font for interface text. EnsureContext
 * does the work once, and the accessors at the end only read what it stored. Before it has run
 * they report a null font, size 13 and no Chinese font.
 */
#include "eng/render/Gui.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <imgui.h>

#include "eng/core/Log.h"

namespace eng::render::gui {
namespace {
ImFont* g_font = nullptr;
float g_fontSize = 13.0f;
bool g_chinese = false;

std::string FindChineseFont() {
  // A non-empty variable wins outright, without the file and name checks that the fc-match answer
  // goes through.
  if (const char* env = std::getenv("ENG_UI_FONT"); env && *env) return env;
  const char* known[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
  std::error_code ec;
  for (const char* k : known)
    if (std::filesystem::is_regular_file(k, ec)) return k;
  // fc-match answers with some other font when the one asked for is absent: accept only a WenQuanYi file.
  std::string out;
  if (FILE* p = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  if (out.find("wqy") != std::string::npos && std::filesystem::is_regular_file(out, ec)) return out;
  return {};
}
}  // namespace

bool HasContext() { return ImGui::GetCurrentContext() != nullptr; }

void EnsureContext(bool withTextFont) {
  // An existing context is kept as it is, so withTextFont counts only on the call that creates it.
  if (ImGui::GetCurrentContext()) return;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(1280, 720);
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::StyleColorsDark();
  if (withTextFont) {
    std::string path = FindChineseFont();
    if (!path.empty()) {
      ImFontConfig cfg;
      cfg.OversampleH = 1;
      cfg.OversampleV = 1;
      cfg.PixelSnapH = true;
      g_fontSize = 28.0f;
      g_font = io.Fonts->AddFontFromFileTTF(path.c_str(), g_fontSize, &cfg, io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    }
    if (g_font) {
      g_chinese = true;
      io.FontGlobalScale = 0.6f;  // debug windows stay small; interface text sets its own size
    } else {
      Log::Error("font 'WenQuanYi Micro Hei' not found; Chinese text falls back to the built-in font");
    }
  }
  // Still null when no text font was wanted, found or loaded. The size is set again because the
  // attempt above may have left it at 28.
  if (!g_font) {
    g_font = io.Fonts->AddFontDefault();
    g_fontSize = 13.0f;
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Asking for the pixels builds the font atlas now; the results themselves are not used here.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}

ImFont* TextFont() { return g_font; }
float TextFontSize() { return g_fontSize; }
bool HasChineseFont() { return g_chinese; }

}  // namespace eng::render::gui
