#pragma once
// On-screen marks over world targets. So far only the dynamic marks of the target searches, each a text
// label under the mark parent, styled by its mark type and placed each frame at its target's screen point.
// A mark hides while its target is missing or inactive, behind the camera, or nearer to the player than the
// style's hide distance.
#include <memory>
#include <string>
#include <vector>

#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"
#include "eng/math/Color.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"

namespace eng {
class Camera;
class RectTransform;
template <class T>
class RecordFields;
}  // namespace eng

namespace Game::UI {

// One mark style: what its label says and how it looks.
struct MarkDetails {
  std::string markType;
  std::string label = "v";
  eng::Color color = eng::Color::white();
  int fontSize = 40;
  eng::Vector2 offset;       // added to the target's position in world units, x and y
  float hideDistance = 3.0f;  // 0 or less never hides
  static void DescribeFields(eng::RecordFields<MarkDetails>& d);
};

class MarkContainer {
 public:
  MarkContainer(eng::GameObject* view, eng::Transform* target, const MarkDetails& details);

  eng::Transform* Target() const { return target.get(); }
  void SetTarget(eng::Transform* value) { target = value; }
  eng::GameObject* Mark() const { return mark.get(); }
  // Clears the target and destroys the view.
  void FreeResources();

  float MinDistanceView = 3.0f;
  eng::Vector3 offset;

 private:
  eng::Ref<eng::GameObject> mark;
  eng::Ref<eng::Transform> target;
};

class UIMarkManager : public eng::Behaviour {
  ENG_TYPE(UIMarkManager, eng::Behaviour)

 public:
  eng::Ref<eng::Camera> m_Camera;               // the main camera when unset
  eng::Ref<eng::RectTransform> m_MarkParent;    // a full-screen rectangle of the game canvas
  std::vector<MarkDetails> m_MarksData;

  static void Reflect(eng::TypeBuilder<UIMarkManager>& t);

  // The scene's mark manager, or nullptr.
  static UIMarkManager* Instance();
  static bool InstanceExist() { return Instance() != nullptr; }

  // A new mark of that style (the first style when the name is unknown) following the target (may be
  // nullptr).
  std::shared_ptr<MarkContainer> AddDinamicMark(eng::Transform* target, const std::string& typeMark);
  // Frees a registered mark and empties its slot; nothing for nullptr or a mark of another manager.
  void RemoveDinamicMarks(const std::shared_ptr<MarkContainer>& mark);
  size_t DinamicMarksCount() const { return m_DinamicMarks.size(); }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  using Singleton = SceneSingleton<UIMarkManager, SingletonRegistration::FirstWins, SingletonMissing::Null>;
  const MarkDetails& GetMarkByType(const std::string& type) const;
  float GetDistance(const MarkContainer& mark) const;
  // False when the target is behind the camera.
  bool UpdateMarkPosition(const MarkContainer& mark) const;

  std::vector<std::shared_ptr<MarkContainer>> m_DinamicMarks;  // empty slots until the end of the frame
};

}  // namespace Game::UI
