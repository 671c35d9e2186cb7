#pragma once
// The danger overlay: a panel with one line of text, shown with a message and hidden again.
#include <string>

#include "Core/SceneSingleton.h"
#include "eng/core/Engine.h"
#include "eng/ui/Graphics.h"

namespace Game::UI {

class DangerIndicator : public eng::Behaviour {
  ENG_TYPE(DangerIndicator, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> DangerPanel;  // hidden while inactive
  eng::Ref<eng::Text> DangerText;

  static void Reflect(eng::TypeBuilder<DangerIndicator>& t);

  // The scene's overlay, or nullptr when the scene has none.
  static DangerIndicator* Instance();

  // Shows the panel with the message, unless it already shows.
  void Activate(const std::string& message);
  void Deactivate();
  bool IsActive() const { return isActive; }

  void Awake() override;
  void OnDestroy() override;

 private:
  bool isActive = false;
  using Singleton = SceneSingleton<DangerIndicator, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::UI
