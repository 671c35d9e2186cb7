#include "Game/Character/CharacterSensor.h"

#include "Game/Enemy/TalkingObject.h"
#include "eng/physics/Collider.h"

namespace Game::Character {

ENG_REGISTER_TYPE(CharacterSensor);

void CharacterSensor::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  auto* voice = other->GetComponentInParent<Enemy::TalkingObject>();
  if (voice && voice->IsGreetingAvaible()) voice->TalkPhraseOfType(Enemy::TalkingObject::PhraseType::Greeting);
}

}  // namespace Game::Character
