/*
 * Draws a debug window that edits the stored parameter sets in place. OnGUI sizes the window and
 * passes GUIWindow as its body; the widgets there take references to the stored values, so an edit
 * needs no apply step. Edits stay in memory until Save writes them out.
 */
#include <imgui.h>

#include <algorithm>

#include "eng/core/Application.h"
#include "eng/core/Log.h"
#include "eng/render/Screen.h"
#include "eng/ui/GUI.h"
#include "Game/Character/Config/Config.h"
#include "Game/Character/Utils/GUIUtils.h"

namespace Game::Character::Config {

using Utils::GUIUtils;

void Config::OnGUI() {
  // A tuning tool: release builds never show it.
  if (!enableLiveGUI || !eng::Application::isDebugBuild()) return;
  float screenW = static_cast<float>(eng::render::Display::width());
  float screenH = static_cast<float>(eng::render::Display::height());
  float w = std::min(WindowSize.x, screenW);
  float h = std::min(WindowSize.y, screenH);
  // WindowPos.x is measured from the right edge: on a 1920-wide screen the default 400 width and
  // 10 offset give x = 1510.
  eng::Rect r{screenW - w - WindowPos.x, WindowPos.y, w, h};
  eng::GUI::Window(GetInstanceID(), r, [this](int) { GUIWindow(); }, "Live GUI");
}

void Config::GUIWindow() {
  // Entry 0 means no filter, so modeIndex counts the modes from 1.
  std::vector<std::string> shown{"All"};
  for (auto& [mode, set] : Params) shown.push_back(mode);
  GUIUtils::Selection("Show modes", shown, modeIndex);

  int index = 0;
  for (auto& [mode, set] : Params) {
    // Counted before the filter so skipped modes still advance it: with modeIndex 2, the first
    // mode gets 1 and is skipped, the second is drawn.
    ++index;
    if (modeIndex != 0 && modeIndex != index) continue;
    GUIUtils::Separator(mode, 30);
    // Modes share parameter names, so the mode name scopes the ImGui IDs to keep equal labels
    // apart.
    ImGui::PushID(mode.c_str());
    // An edit goes into this mode's stored set and ends the mode's rows for this frame.
    for (auto& [name, p] : set) {
      bool changed = false;
      switch (p->Type()) {
        case ConfigValue::Range: {
          auto& r = static_cast<RangeParam&>(*p);
          changed = GUIUtils::SliderEdit(name, r.min, r.max, r.value);
          break;
        }
        case ConfigValue::Vector3: changed = GUIUtils::Vector3(name, static_cast<Vector3Param&>(*p).value); break;
        case ConfigValue::Vector2: changed = GUIUtils::Vector2(name, static_cast<Vector2Param&>(*p).value); break;
        case ConfigValue::String: changed = GUIUtils::String(name, static_cast<StringParam&>(*p).value); break;
        case ConfigValue::Selection: {
          auto& s = static_cast<SelectionParam&>(*p);
          changed = GUIUtils::Selection(name, s.value, s.index);
          break;
        }
        case ConfigValue::Bool: changed = GUIUtils::Toggle(name, static_cast<BoolParam&>(*p).value); break;
      }
      if (changed) break;
    }
    ImGui::PopID();
  }

  if (Params.size() > 1) {
    GUIUtils::Toggle("Show transitions", showTransitions);
    if (showTransitions) {
      GUIUtils::Separator("Transitions", 30);
      ImGui::PushID("Transitions");
      // At 0 seconds GetTransitionTime returns 1, so the mode applies without a blend.
      for (auto& [mode, seconds] : Transitions)
        if (GUIUtils::SliderEdit(mode, 0, 2, seconds)) break;
      ImGui::PopID();
    }
  }

  // Saved under the data folder, where the next load looks first.
  if (ImGui::Button("Save")) {
    std::string path = DefaultConfigPath();
    if (Serialize(path)) eng::Log::Info(ClassName() + ": saved to " + path);
  }
}

}  // namespace Game::Character::Config
