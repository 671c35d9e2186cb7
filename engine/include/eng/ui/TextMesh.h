#pragma once
// Text placed in the world (floating health numbers): drawn over the scene at its object's projection
// through the main camera, sized by distance. It is not hidden by geometry in front of it.
#include <string>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/ui/Graphics.h"

namespace eng {

class TextMesh : public Behaviour {
  ENG_TYPE(TextMesh, Behaviour)

 public:
  std::string text;
  int fontSize = 0;  // 0: 13
  float characterSize = 1.0f;  // a line is characterSize * fontSize / 10 world units high
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::MiddleCenter;

  static void Reflect(TypeBuilder<TextMesh>& t);
  float lineHeight() const { return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 13) * 0.1f; }
  // Where and how big it shows through a camera: false when behind it or outside its culling mask.
  bool ScreenPlacement(const Camera& camera, Vector2& screen, float& pixelHeight) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
