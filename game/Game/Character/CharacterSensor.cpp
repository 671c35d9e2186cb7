#include "Game/Character/CharacterSensor.h"

#include "Game/Enemy/TalkingObject.h"
#include "eng/physics/Collider.h"

namespace Game::Character {

void CharacterSensor::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  auto* voice = other->GetComponentInParent<Enemy::TalkingObject>();
  if (voice && voice->IsGreetingAvaible()) voice->TalkPhraseOfType(Enemy::TalkingObject::PhraseType::Greeting);
}

}  // namespace Game::Character
