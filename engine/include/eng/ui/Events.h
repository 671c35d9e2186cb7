#pragma once
// Pointer events of the user interface: what the handlers receive, the handler interfaces a component
// implements to get them, and the scene's event system settings.
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/GameObject.h"

namespace eng {

namespace ui {
class UISystem;
}
class Camera;

class Graphic;
class Canvas;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  int depth = 0;  // draw order within the canvas: higher is on top
  Vector2 screenPosition;
  bool isValid() const { return gameObject != nullptr; }
};

class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;

  GameObject* pointerEnter() const { return enter_.get(); }
  GameObject* pointerPress() const { return press_.get(); }
  GameObject* rawPointerPress() const { return rawPress_.get(); }
  GameObject* pointerDrag() const { return drag_.get(); }
  const Camera* pressEventCamera() const { return nullptr; }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
  // Handlers mark an event used; nothing in the engine stops on it.
  void Use() { used_ = true; }
  bool used() const { return used_; }

 private:
  friend class ui::UISystem;
  Ref<GameObject> enter_, press_, rawPress_, drag_;
  std::vector<Ref<GameObject>> hovered_;
  bool used_ = false;
  bool down_ = false;
};

struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
  virtual void OnScroll(PointerEventData& e) = 0;
};

// The scene's event system: its settings and the questions game code asks about pointers.
class EventSystem : public Behaviour {
  ENG_TYPE(EventSystem, Behaviour)

 public:
  int pixelDragThreshold = 10;
  static void Reflect(TypeBuilder<EventSystem>& t);

  // The first enabled one, or nullptr; events are delivered with or without one.
  static EventSystem* current();
  // Whether that pointer is over a raycast target of the interface; with no id, whether any pointer is.
  static bool IsPointerOverGameObject(int pointerId);
  static bool IsPointerOverGameObject();
  // Topmost first.
  static std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition);
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void OnEnable() override;
  void OnDisable() override;
  void SetSelectedGameObject(GameObject* go) { selected_.Reset(go); }

 private:
  Ref<GameObject> selected_;
};

}  // namespace eng
