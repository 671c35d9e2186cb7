#pragma once
// The immediate-mode drawing layer for OnGUI: labels, boxes, textures, buttons, groups and windows in
// screen pixels with the origin at the top-left. Calls outside the GUI pass draw nothing. Debug windows
// may also use Dear ImGui directly.
#include <functional>
#include <memory>
#include <string>

#include "eng/math/Math.h"

namespace eng {
class Texture;
}

namespace eng {

enum class ScaleMode2D { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

class GUI {
 public:
  // Tints everything drawn after it.
  static Color color;
  static bool enabled;

  static void Label(const Rect& r, const std::string& text, float fontSize = 16.0f);
  static void Box(const Rect& r, const std::string& text = {});
  // True in the frame a click released over it.
  static bool Button(const Rect& r, const std::string& text);
  static void DrawTexture(const Rect& r, const Texture* t, ScaleMode2D mode = ScaleMode2D::StretchToFill);
  static void DrawTextureWithTexCoords(const Rect& r, const Texture* t, const Rect& uv);
  static float HorizontalSlider(const Rect& r, float value, float left, float right);
  static bool Toggle(const Rect& r, bool value, const std::string& text);
  // Later rectangles are relative to the group's corner (groups nest).
  static void BeginGroup(const Rect& r);
  static void EndGroup();
  // A movable window; body draws its contents with ImGui calls. Returns the window's rectangle.
  static Rect Window(int id, const Rect& r, const std::function<void(int)>& body, const std::string& title);

  // The transform applied to what is drawn (rotation about a pivot for the loading spinner).
  static void SetMatrix(const Matrix4x4& m);
  static Matrix4x4 matrix();
  // Counts of calls that drew something in this frame (tests look at them headless).
  static int drawCalls();
  static void ResetFrame();
};

class GUIUtility {
 public:
  // Turns GUI::matrix by angle degrees (clockwise on screen) about a screen point.
  static void RotateAroundPivot(float angle, const Vector2& pivot);
};

}  // namespace eng
