/*
 * Creates text labels for world targets and moves them over those targets on the canvas.
 * AddDinamicMark builds a hidden view and shares its container with the caller, and LateUpdate
 * then decides for each mark whether it shows and where. Removal only empties a slot; the end of
 * LateUpdate drops the empty ones.
 */
#include "Game/UI/UIMarkManager.h"

#include "Game/Character/PlayerInteractionsManager.h"
#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/render/Camera.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/RectTransform.h"

namespace Game::UI {

void MarkDetails::DescribeFields(eng::RecordFields<MarkDetails>& d) {
  d.Member("markType", &MarkDetails::markType)
      .Member("label", &MarkDetails::label)
      .Member("color", &MarkDetails::color)
      .Member("fontSize", &MarkDetails::fontSize)
      .Member("offset", &MarkDetails::offset)
      .Member("hideDistance", &MarkDetails::hideDistance);
}

MarkContainer::MarkContainer(eng::GameObject* view, eng::Transform* target, const MarkDetails& details)
    : MinDistanceView(details.hideDistance), offset(details.offset.x, details.offset.y, 0), mark(view), target(target) {}

// Safe to call twice in effect: both references are empty after the first call, so the view is
// destroyed once.
void MarkContainer::FreeResources() {
  target.Reset();
  if (eng::GameObject* view = mark.get()) eng::Destroy(view);
  mark.Reset();
}

void UIMarkManager::Reflect(eng::TypeBuilder<UIMarkManager>& t) {
  t.Field("m_Camera", &UIMarkManager::m_Camera)
      .Field("m_MarkParent", &UIMarkManager::m_MarkParent)
      .Field("m_MarksData", &UIMarkManager::m_MarksData);
}

UIMarkManager* UIMarkManager::Instance() { return Singleton::Get(); }

void UIMarkManager::Awake() { Singleton::Register(this); }

void UIMarkManager::OnDestroy() {
  Singleton::Unregister(this);
  // Callers may hold a container longer than the manager lives; without this it would go on
  // pointing at its target.
  for (auto& mark : m_DinamicMarks)
    if (mark) mark->SetTarget(nullptr);
}

const MarkDetails& UIMarkManager::GetMarkByType(const std::string& type) const {
  // Static because the method returns a reference, which must outlive the call when the style list
  // is empty.
  static const MarkDetails plain;
  for (const MarkDetails& d : m_MarksData)
    if (d.markType == type) return d;
  return m_MarksData.empty() ? plain : m_MarksData.front();
}

std::shared_ptr<MarkContainer> UIMarkManager::AddDinamicMark(eng::Transform* target, const std::string& typeMark) {
  const MarkDetails& details = GetMarkByType(typeMark);
  eng::GameObject* view = eng::GameObject::Create("Mark_" + typeMark);
  // Without a mark parent the labels hang under the manager's own object. UpdateMarkPosition needs
  // a RectTransform on whichever is used, or the mark stays hidden.
  if (eng::GameObject* parent = m_MarkParent ? m_MarkParent->gameObject() : gameObject()) {
    view->SetLayer(parent->layer());
    view->transform()->SetParent(parent->transform(), false);
  }
  auto* rect = view->AddComponent<eng::RectTransform>();
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  // The height follows the font: size 40 gives a box of 200 by 60.
  rect->SetSizeDelta({200, static_cast<float>(details.fontSize) * 1.5f});
  auto* text = view->AddComponent<eng::Text>();
  text->SetText(details.label);
  text->color = details.color;
  text->fontSize = details.fontSize;
  text->alignment = eng::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  // Hidden until LateUpdate has placed it, so it does not flash at the centre of the canvas.
  view->SetActive(false);
  auto mark = std::make_shared<MarkContainer>(view, target, details);
  m_DinamicMarks.push_back(mark);
  return mark;
}

void UIMarkManager::RemoveDinamicMarks(const std::shared_ptr<MarkContainer>& mark) {
  if (!mark) return;
  for (auto& slot : m_DinamicMarks) {
    // Compares by container, not by target, since several marks may follow the same target.
    if (slot != mark) continue;
    slot->FreeResources();
    // Emptied rather than erased, so the other slots keep their places; DinamicMarksCount includes
    // this slot until LateUpdate drops it.
    slot.reset();
    return;
  }
}

// Measures from the player, or from half a unit in front of the camera when there is no
// interactions manager. The 0 for a missing target does not reach the hide test, as LateUpdate
// checks the target first.
float UIMarkManager::GetDistance(const MarkContainer& mark) const {
  eng::Transform* target = mark.Target();
  if (!target) return 0;
  eng::Vector3 from;
  if (auto* interactions = Character::PlayerInteractionsManager::Instance()) {
    from = interactions->GetPlayerPosition();
  } else if (const eng::Camera* camera = m_Camera ? m_Camera.get() : eng::Camera::main()) {
    from = camera->transform()->position() + camera->transform()->forward() * 0.5f;
  }
  return eng::Vector3::Distance(from, target->position());
}

bool UIMarkManager::UpdateMarkPosition(const MarkContainer& mark) const {
  const eng::Camera* camera = m_Camera ? m_Camera.get() : eng::Camera::main();
  eng::GameObject* view = mark.Mark();
  if (!camera || !view || !mark.Target()) return false;
  const eng::Vector3 screen = camera->WorldToScreenPoint(mark.Target()->position() + mark.offset);
  // A point behind the camera still projects to screen coordinates, so without this test its mark
  // would appear in a false place.
  if (screen.z < 0) return false;
  auto* rect = view->GetComponent<eng::RectTransform>();
  auto* parent = view->transform()->parent() ? view->transform()->parent()->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect || !parent) return false;
  eng::Vector2 local;
  if (!eng::RectTransform::ScreenPointToLocalPointInRectangle(parent, {screen.x, screen.y}, nullptr, local)) return false;
  rect->SetAnchoredPosition(local);
  return true;
}

void UIMarkManager::LateUpdate() {
  for (const auto& mark : m_DinamicMarks) {
    if (!mark) continue;
    bool show = false;
    if (eng::Transform* target = mark->Target(); target && target->gameObject()->activeInHierarchy()) {
      const float dist = GetDistance(*mark);
      // With a hide distance of 3, a target at 2.9 hides and one at exactly 3 shows. The position
      // is worked out only when the distance test passes, and its failure hides the mark as well.
      show = !(mark->MinDistanceView > 0 && dist < mark->MinDistanceView) && UpdateMarkPosition(*mark);
    }
    // Switches the object only on a change, not every frame.
    if (eng::GameObject* view = mark->Mark(); view && view->activeSelf() != show) view->SetActive(show);
  }
  std::erase(m_DinamicMarks, nullptr);
}

}  // namespace Game::UI
