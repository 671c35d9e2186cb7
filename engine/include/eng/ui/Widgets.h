/*
 * Declares the interface's controls as behaviours that receive pointer callbacks through handler
 * interfaces. Selectable keeps the pressed and hovered flags and the tint settings; Button, Toggle
 * and Slider build on it, each adding a click or drag handler and an event list for its result.
 * ScrollRect stands apart: it derives from Behaviour directly, so it has no tint and no
 * interactable switch, and takes drags and the wheel to move its content. Toggles point at their
 * group, and the group is told when one of them turns on.
 */
#pragma once
// Controls: buttons, toggles, sliders and scroll views.
#include "eng/ui/EventList.h"
#include "eng/ui/Events.h"
#include "eng/ui/Graphics.h"

namespace eng {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  // The pressed grey at half alpha, so by default a disabled control differs from a pressed one
  // only in transparency.
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  static void DescribeFields(RecordFields<ColorBlock>& d);
};

enum class Transition { None = 0, ColorTint = 1 };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  ENG_TYPE(Selectable, Behaviour)

 public:
  // The control's own switch only. Ask IsInteractable() before acting, since a canvas group above
  // can forbid input while this is still true.
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  static void Reflect(TypeBuilder<Selectable>& t);

  // Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  // Tells whether the behaviour is running, not whether it accepts input: a control with
  // interactable off still counts as active.
  bool IsActive() const { return isActiveAndEnabled(); }
  bool isPressed() const { return pressed_; }
  // Reads the hover flag alone, without regard to pressed_ or interactable.
  bool isHighlighted() const { return hovered_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  void RefreshTint();
  bool pressed_ = false, hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
  ENG_TYPE(Button, Selectable)

 public:
  EventList onClick;
  static void Reflect(TypeBuilder<Button>& t);
  // Runs the click as a pointer would (when active and interactable).
  void Press();
  void OnPointerClick(PointerEventData& e) override;
};

// Declared ahead because the two classes refer to each other: Toggle holds a Ref to its group, and
// the group's methods take and return Toggle pointers.
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  ENG_TYPE(Toggle, Selectable)

 public:
  Ref<Graphic> graphic;  // the check mark: shown while on
  Ref<ToggleGroup> group;
  EventListOf<bool> onValueChanged;

  static void Reflect(TypeBuilder<Toggle>& t);
  bool isOn() const { return isOn_; }
  // Raises onValueChanged only when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  void OnPointerClick(PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override;

 private:
  void Set(bool value, bool notify);
  void RefreshGraphic();
  // Starts on. It is private, and isOn() only reads it, so outside code has to change it through
  // the setters.
  bool isOn_ = true;
};

class ToggleGroup : public Behaviour {
  ENG_TYPE(ToggleGroup, Behaviour)

 public:
  bool allowSwitchOff = false;
  static void Reflect(TypeBuilder<ToggleGroup>& t);
  // Called by a toggle of the group turning on: the others turn off.
  void NotifyToggleOn(Toggle* on);
  // The class has no field listing its members; what ties a toggle to a group is the toggle's own
  // group reference. The vector is returned by value, so editing it does not change who belongs.
  std::vector<Toggle*> toggles() const;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A press is dispatched to the slider's own OnPointerDown instead of Selectable's, while up, enter
// and exit stay with Selectable.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  ENG_TYPE(Slider, Selectable)

 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  // A plain field: assigning it runs no code, so value_ and the visuals stay as they were.
  // SetMinValue and SetMaxValue are the calls that can react to a new range.
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  EventListOf<float> onValueChanged;

  static void Reflect(TypeBuilder<Slider>& t);
  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); raises onValueChanged only when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  // Goes through SetValue, so the clamp, the rounding and the change event apply here too. With a
  // range of 10 to 20, 0.25 asks for 12.5, which wholeNumbers would then round.
  void SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue, maxValue, v)); }
  void SetMaxValue(float v);
  void SetMinValue(float v);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Dropping the threshold lets the handle follow small motions at once, instead of waiting for
  // the pointer to travel some distance first.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void Awake() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const Vector2& screen);
  float value_ = 0.0f;
};

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A view onto a content rectangle larger than itself, moved by dragging.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
  ENG_TYPE(ScrollRect, Behaviour)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // defaults to this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float scrollSensitivity = 1.0f;
  EventListOf<Vector2> onValueChanged;

  static void Reflect(TypeBuilder<ScrollRect>& t);
  // 0..1 per axis: (0, 0) shows the bottom-left of the content, (0, 1) its top-left.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& v);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  // Reads the other axis back and writes both, so that axis keeps its place: at (0.2, 1), passing
  // 0.5 asks for (0.5, 1).
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
  // Empty because the class stores no velocity, only the state of a drag, so there is no glide to
  // halt.
  void StopMovement() {}

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  RectTransform* ViewRect() const;
  Bounds ContentBoundsInView() const;
  void MoveContent(Vector2 delta);
  void ClampContent();
  Vector2 dragStartContent_, dragStartPointer_;
  bool dragging_ = false;
};

}  // namespace eng
