#pragma once
// An NPC's voice: a random clip of a phrase kind, played by chance, then silence for a while.
#include <vector>

#include "eng/audio/AudioClip.h"
#include "eng/core/Component.h"

namespace eng {
class AudioSource;
}

namespace Game::Enemy {

class TalkingObject : public eng::Behaviour {
  ENG_TYPE(TalkingObject, eng::Behaviour)

 public:
  enum class PhraseType : int { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };
  struct Phrase {
    PhraseType Type = PhraseType::Greeting;
    std::vector<eng::AudioClipPtr> Clips;
    float ChanceToProc = 1;  // 0..1

    static void DescribeFields(eng::RecordFields<Phrase>& d);
  };
  static constexpr float SuccessfulPhraseCooldownCounter = 2;

  std::vector<Phrase> Phrases;
  float nextAvaibleTalkTime = 0;
  // Whether the NPC's root runs its simple (walking) behaviour; the NPC root sets it when it switches.
  bool RootRunsSimpleController = true;

  static void Reflect(eng::TypeBuilder<TalkingObject>& t);

  bool IsGreetingAvaible() const { return RootRunsSimpleController; }
  void TalkPhraseOfType(PhraseType type);

  void Awake() override;

 private:
  eng::Ref<eng::AudioSource> audioSource;
};

}  // namespace Game::Enemy
