#pragma once
// The HUD's typed message log. So far it formats each message by its type, remembers it, and shows the
// latest on its text line; the pooled, timed lines come with the HUD.
#include <string>
#include <vector>

#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"
#include "eng/math/Color.h"

namespace eng {
class Text;
}

namespace Game::UI {

class InGameLogManager : public eng::Behaviour {
  ENG_TYPE(InGameLogManager, eng::Behaviour)

 public:
  enum class MessageType : int {
    Money = 0, HealthPack = 1, Item = 2, Bullets = 3, QuestItem = 4, QuestStart = 5, QuestFinished = 6,
    QuestFailed = 7, SitInCar = 8, AddQuestTime = 9, RadioName = 10, Enegry = 11, Experience = 12, Gems = 13,
    Collect = 14, NegativeMoney = 15
  };
  struct Message {
    MessageType type;
    std::string text;  // formatted
    eng::Color color;
  };

  eng::Ref<eng::Text> TextSample;  // shows the latest line

  static void Reflect(eng::TypeBuilder<InGameLogManager>& t);

  // Throws "InGameLogManager is not initialized" before one has woken.
  static InGameLogManager& Instance();
  static InGameLogManager* InstanceOrNull();

  void RegisterNewMessage(MessageType messageType, const std::string& specificString);
  const std::vector<Message>& Messages() const { return messages; }

  // The type's format ("{0}" stands for the value) and colour.
  static std::string Format(MessageType type, const std::string& value);
  static eng::Color ColorOf(MessageType type);

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<InGameLogManager, SingletonRegistration::FirstWins, SingletonMissing::Throw>;
  std::vector<Message> messages;
};

}  // namespace Game::UI
