#include "Game/Enemy/TalkingObject.h"

#include "Game/Enemy/BaseNPC.h"
#include "Game/GlobalComponent/SceneDataFields.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"

namespace Game::Enemy {

ENG_REGISTER_TYPE(TalkingObject);

void TalkingObject::Reflect(eng::TypeBuilder<TalkingObject>& t) { t.Field("Phrases", &TalkingObject::Phrases); }

void TalkingObject::Awake() { audioSource = GetComponent<eng::AudioSource>(); }

BaseNPC* TalkingObject::ParentNPC() {
  if (!parentNPC) parentNPC = GetComponentInParent<BaseNPC>();
  return parentNPC.get();
}

bool TalkingObject::IsGreetingAvaible() {
  BaseNPC* npc = ParentNPC();
  return npc && npc->CurrentControllerType() == BaseNPC::NPCControllerType::Simple;
}

void TalkingObject::TalkPhraseOfType(PhraseType type) {
  const float now = eng::Time::time();
  if (now < nextAvaibleTalkTime) return;
  const Phrase* phrase = nullptr;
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
  nextAvaibleTalkTime = now + silence;
}

}  // namespace Game::Enemy

namespace SD = Game::GlobalComponent::SceneData;

void eng::FieldTraits<Game::Enemy::TalkingObject::Phrase>::Read(P& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("a phrase is an object");
    return;
  }
  SD::ReadMember(v.Type, j, "Type", ctx);
  SD::ReadMember(v.Clips, j, "Clips", ctx);
  SD::ReadMember(v.ChanceToProc, j, "ChanceToProc", ctx);
}

eng::Json eng::FieldTraits<Game::Enemy::TalkingObject::Phrase>::Write(const P& v) {
  Json j = Json::object();
  SD::WriteMember(v.Type, j, "Type");
  SD::WriteMember(v.Clips, j, "Clips");
  SD::WriteMember(v.ChanceToProc, j, "ChanceToProc");
  return j;
}

void eng::FieldTraits<Game::Enemy::TalkingObject::Phrase>::Copy(const P& src, P& dst, const CloneMap&) { dst = src; }
