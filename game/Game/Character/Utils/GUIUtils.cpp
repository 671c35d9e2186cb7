/*
 * Label-and-editor rows built on Dear ImGui. Each row first asks Drawing whether a window can take
 * widgets, then writes its label and an editor whose id is the label behind "##", which keeps the
 * id unique but shows no second text. Number fields go out through FloatText and come back through
 * ParseFloat.
 */
#include "Game/Character/Utils/GUIUtils.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Game::Character::Utils {

namespace {

bool Drawing() { return ImGui::GetCurrentContext() != nullptr && ImGui::GetCurrentWindowRead() != nullptr; }

void Label(const std::string& label) {
  ImGui::TextUnformatted(label.c_str());
  ImGui::SameLine(GUIUtils::labelMaxWidth);
}

bool NumberField(const std::string& id, float& v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s", GUIUtils::FloatText(v).c_str());
  ImGui::SetNextItemWidth(70.0f);
  if (!ImGui::InputText(id.c_str(), buf, sizeof buf)) return false;
  float parsed = 0;
  // Half-typed text such as "-" does not parse, so the old value stays until the text is a number
  // again. An untouched field returns earlier, so the rounding of the shown text never reaches the
  // stored value.
  if (!GUIUtils::ParseFloat(buf, parsed) || parsed == v) return false;
  v = parsed;
  return true;
}

}  // namespace

std::string GUIUtils::FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

bool GUIUtils::ParseFloat(const std::string& text, float& out) {
  const char* s = text.c_str();
  char* end = nullptr;
  errno = 0;
  float v = std::strtof(s, &end);
  // Refuses text with no number at its start, values out of float range such as "1e50", and "inf"
  // or "nan", which strtof itself accepts.
  if (end == s || errno == ERANGE || !std::isfinite(v)) return false;
  while (*end == ' ') ++end;
  // Trailing spaces are fine but other text is not: "2.5 " gives 2.5, "2.5m" is refused and leaves
  // out untouched.
  if (*end != '\0') return false;
  out = v;
  return true;
}

bool GUIUtils::SliderEdit(const std::string& label, float min, float max, float& value) {
  float before = value;
  if (Drawing()) {
    Label(label);
    ImGui::SetNextItemWidth(-1.0f);
    ImGui::SliderFloat(("##" + label).c_str(), &value, min, max);
  }
  // Runs even when nothing is drawn, so a change can come from the clamp alone: 12 in [0, 10]
  // becomes 10 and returns true. A reversed range skips it.
  if (min <= max) value = std::fmin(std::fmax(value, min), max);
  return value != before;
}

bool GUIUtils::Toggle(const std::string& label, bool& value) {
  if (!Drawing()) return false;
  Label(label);
  return ImGui::Checkbox(("##" + label).c_str(), &value);
}

bool GUIUtils::String(const std::string& label, std::string& input) {
  if (!Drawing()) return false;
  Label(label);
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s", input.c_str());
  ImGui::SetNextItemWidth(-1.0f);
  if (!ImGui::InputText(("##" + label).c_str(), buf, sizeof buf) || input == buf) return false;
  input = buf;
  return true;
}

bool GUIUtils::Vector2(const std::string& label, eng::Vector2& input) {
  if (!Drawing()) return false;
  Label(label);
  bool changed = NumberField("##" + label + "x", input.x);
  ImGui::SameLine();
  // The non-short-circuit |= matters: every field must be drawn, even after an earlier one has
  // changed.
  changed |= NumberField("##" + label + "y", input.y);
  return changed;
}

bool GUIUtils::Vector3(const std::string& label, eng::Vector3& input) {
  if (!Drawing()) return false;
  Label(label);
  bool changed = NumberField("##" + label + "x", input.x);
  ImGui::SameLine();
  changed |= NumberField("##" + label + "y", input.y);
  ImGui::SameLine();
  changed |= NumberField("##" + label + "z", input.z);
  return changed;
}

bool GUIUtils::Selection(const std::string&, const std::vector<std::string>&, int&) { return false; }

void GUIUtils::Separator(const std::string& label, float height) {
  if (!Drawing()) return;
  ImGui::Separator();
  float h = ImGui::GetTextLineHeight();
  // Splits the spare height evenly: 30 with a text line of 14 puts 8 above and 8 below.
  if (height > h) ImGui::Dummy(ImVec2(0, (height - h) * 0.5f));
  ImGui::TextUnformatted(label.c_str());
  if (height > h) ImGui::Dummy(ImVec2(0, (height - h) * 0.5f));
}

}  // namespace Game::Character::Utils
