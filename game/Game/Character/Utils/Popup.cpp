/*
 * A press-drag-release list: pressing inside the rectangle opens it, and the next release picks
 * the row under the pointer, calls back and closes. The open state and the chosen index belong to
 * the caller, who must pass the same variables every frame.
 */
#include "Game/Character/Utils/Popup.h"

#include <imgui.h>

#include "eng/ui/GUI.h"

namespace Game::Character::Utils {

namespace {
int StringHash(const char* s) {
  // A fixed hash of the control's name, stable across runs.
  uint32_t h = 2166136261u;
  for (; *s; ++s) h = (h ^ static_cast<uint8_t>(*s)) * 16777619u;
  return static_cast<int>(h);
}
// The far edges are excluded, so a point on the border of two rows belongs to the lower one only.
bool Inside(const eng::Rect& r, const ImVec2& p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}
}  // namespace

const int Popup::popupListHash = StringHash("PopupList");

bool Popup::List(const eng::Rect& position, bool& showList, int& listEntry, const std::string& buttonContent,
                 const std::vector<std::string>& list, const std::function<void()>& callBack) {
  if (!ImGui::GetCurrentContext()) return false;
  bool done = false;
  const ImGuiIO& io = ImGui::GetIO();
  if (ImGui::IsMouseClicked(0) && Inside(position, io.MousePos)) {
    showList = true;
  } else if (ImGui::IsMouseReleased(0) && showList) {
    done = true;
  }
  eng::GUI::Label(position, buttonContent);
  if (showList) {
    eng::Rect box{position.x, position.y, position.width, static_cast<float>(list.size()) * 20.0f};
    eng::GUI::Box(box);
    for (size_t i = 0; i < list.size(); ++i) {
      eng::Rect row{position.x, position.y + static_cast<float>(i) * 20.0f, position.width, 20.0f};
      if (eng::GUI::Button(row, list[i])) listEntry = static_cast<int>(i);
    }
  }
  if (done) {
    // The row under the release wins, as the grid would have reported it this event.
    for (size_t i = 0; i < list.size(); ++i) {
      eng::Rect row{position.x, position.y + static_cast<float>(i) * 20.0f, position.width, 20.0f};
      if (Inside(row, io.MousePos)) listEntry = static_cast<int>(i);
    }
    // Called after listEntry is set, so the callback can already read the new choice.
    if (callBack) callBack();
    showList = false;
  }
  return done;
}

}  // namespace Game::Character::Utils
