#pragma once
// An NPC's voice: a random clip of a phrase kind, played by chance, then a silence of one clip length, or
// two when it was played.
#include <cstdint>
#include <vector>

#include "eng/audio/AudioClip.h"
#include "eng/core/Engine.h"

namespace eng {
class AudioSource;
}

namespace Game::Enemy {

class BaseNPC;

class TalkingObject : public eng::Behaviour {
  ENG_TYPE(TalkingObject, eng::Behaviour)

 public:
  enum class PhraseType : int32_t { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };

  struct Phrase {
    PhraseType Type = PhraseType::Greeting;
    std::vector<eng::AudioClipPtr> Clips;
    float ChanceToProc = 1;  // 0..1: the share of attempts that are heard

    // Scene data: {"Type": 0, "Clips": ["Audio/NpcHello1"], "ChanceToProc": 0.5}
    static void DescribeFields(eng::RecordFields<Phrase>& d);
  };

  static constexpr float SuccessfulPhraseCooldownCounter = 2;

  std::vector<Phrase> Phrases;

  static void Reflect(eng::TypeBuilder<TalkingObject>& t);

  // Speaks a phrase of that kind unless still silent; missing phrases, clips or clip slots stay silent.
  void TalkPhraseOfType(PhraseType type);
  // True while the NPC root runs its Simple controller: the player's sensor greets only then.
  bool IsGreetingAvaible();

  float NextAvaibleTalkTime() const { return nextAvaibleTalkTime; }

  void Awake() override;

 private:
  BaseNPC* ParentNPC();

  float nextAvaibleTalkTime = 0;
  eng::Ref<eng::AudioSource> audioSource;
  eng::Ref<BaseNPC> parentNPC;
};

}  // namespace Game::Enemy

