#pragma once
// Canvases (the roots of the interface), their scaler, graphic raycaster, and canvas groups.
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/ui/RectTransform.h"

namespace eng {

namespace ui {
class UISystem;
}
class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
  ENG_TYPE(Canvas, Behaviour)

 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Ref<Camera> worldCamera;  // world-space canvases: the camera that sees them (else the main camera)

  static void Reflect(TypeBuilder<Canvas>& t);

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Canvas units to screen pixels.
  float scaleFactor() const;
  // The camera events and drawing go through: nullptr for overlays.
  const Camera* eventCamera() const;
  // Fits a root overlay canvas to the screen (size, position and scale).
  void FitToScreen();
  // Lays out every canvas now (the engine does it each frame before events and drawing).
  static void ForceUpdateCanvases();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ui::UISystem;
  uint64_t order_ = 0;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Scales a root canvas from a reference resolution (the phone's) to the screen.
class CanvasScaler : public Behaviour {
  ENG_TYPE(CanvasScaler, Behaviour)

 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;  // constant pixel size
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.0f;  // 0 width, 1 height, between: a blend in log space

  static void Reflect(TypeBuilder<CanvasScaler>& t);
  float ComputeScale(float screenWidth, float screenHeight) const;
};

// Makes a canvas take pointer events.
class GraphicRaycaster : public Behaviour {
  ENG_TYPE(GraphicRaycaster, Behaviour)
};

class CanvasGroup : public Behaviour {
  ENG_TYPE(CanvasGroup, Behaviour)

 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Reflect(TypeBuilder<CanvasGroup>& t);
};

// The groups' combined effect on one object: alpha multiplied, switches anded, up to a group that ignores
// its parents.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  static GroupState Of(const GameObject* go);
};

}  // namespace eng
