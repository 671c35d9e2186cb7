/*
 * Switches the cloth off on enable, counts Frames down in Update, then switches it on once and
 * stays idle until the next enable.
 */
#include "Game/Character/CloakResetter.h"

#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/GameObject.h"
#include "eng/physics/Cloth.h"

namespace Game::Character {

void CloakResetter::Reflect(eng::TypeBuilder<CloakResetter>& t) {
  t.Field("DebugLog", &CloakResetter::DebugLog).Field("cloak", &CloakResetter::cloak).Field("Frames", &CloakResetter::Frames);
}

void CloakResetter::Start() {
  if (!cloak) cloak = GetComponent<eng::Cloth>();
}

void CloakResetter::OnEnable() {
  eng::Cloth* cloth = cloak.get();
  if (!cloth) return;
  cloth->SetEnabled(false);
  reseted = false;
  framesToWait = Frames;
}

void CloakResetter::Update() {
  if (reseted) return;
  // Tested before counting: with Frames at 1, the first Update lowers the count to 0 and the
  // second enables the cloth.
  if (framesToWait <= 0) {
    if (eng::Cloth* cloth = cloak.get()) cloth->SetEnabled(true);
    reseted = true;
    if (DebugLog) eng::Log::Info("Cloak reseted");
  } else {
    --framesToWait;
  }
}

}  // namespace Game::Character
