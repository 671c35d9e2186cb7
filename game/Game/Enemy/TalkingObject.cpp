/*
 * Lets an NPC speak a random clip of the wanted kind and then keeps it silent for a time that
 * depends on the clip's length.
 */
#include "Game/Enemy/TalkingObject.h"

#include "Game/Enemy/BaseNPC.h"
#include "eng/audio/AudioSource.h"
#include "eng/audio/AudioFields.h"
#include "eng/core/Fields.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"

namespace Game::Enemy {

void TalkingObject::Phrase::DescribeFields(eng::RecordFields<Phrase>& d) {
  d.Member("Type", &Phrase::Type).Member("Clips", &Phrase::Clips).Member("ChanceToProc", &Phrase::ChanceToProc);
}

void TalkingObject::Reflect(eng::TypeBuilder<TalkingObject>& t) { t.Field("Phrases", &TalkingObject::Phrases); }

void TalkingObject::Awake() { audioSource = GetComponent<eng::AudioSource>(); }

// Looked up on first need and again whenever the stored reference is empty.
BaseNPC* TalkingObject::ParentNPC() {
  if (!parentNPC) parentNPC = GetComponentInParent<BaseNPC>();
  return parentNPC.get();
}

bool TalkingObject::IsGreetingAvaible() {
  BaseNPC* npc = ParentNPC();
  return npc && npc->CurrentControllerType() == BaseNPC::NPCControllerType::Simple;
}

// A clip of 3 seconds asked for at time 10 blocks further phrases until 16 if it is played, or
// until 13 if the roll fails. Returning early for lack of a clip sets no silence.
void TalkingObject::TalkPhraseOfType(PhraseType type) {
  const float now = eng::Time::time();
  if (now < nextAvaibleTalkTime) return;
  const Phrase* phrase = nullptr;
  // The first entry of the kind wins; a second entry with the same Type is not reached.
  for (const Phrase& p : Phrases)
    if (p.Type == type) {
      phrase = &p;
      break;
    }
  if (!phrase || phrase->Clips.empty()) return;
  const eng::AudioClipPtr& clip = phrase->Clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(phrase->Clips.size())))];
  if (!clip) return;
  float silence = clip->length();
  if (eng::Random::value() <= phrase->ChanceToProc) {
    if (eng::AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
    silence *= SuccessfulPhraseCooldownCounter;
  }
  // Set after a failed roll too, so calling every frame doesn't roll again at once.
  nextAvaibleTalkTime = now + silence;
}

}  // namespace Game::Enemy
