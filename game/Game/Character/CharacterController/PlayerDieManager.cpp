/*
 * Runs what follows a player's death: a fade to black, the return to life at a chosen place, a
 * typed and erased message, a fade back and a delayed report of the cause. OnPlayerDie starts one
 * sequence at a time through StartSequence, and DeathRoutine plays it over many frames.
 * RessurectPlayer, called once the screen has faded in, picks the place, takes the fee and moves
 * the player. The flags deadEventTriggered, resurrectedInSequence and runningTookCarDeath decide
 * whether a further death is ignored, queued in pendingCauses or played at once.
 */
#include "Game/Character/CharacterController/PlayerDieManager.h"

#include <algorithm>
#include <cmath>

#include "Core/PlayerInfoManager.h"
#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/DontGoThroughThings.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/UI/Controls.h"
#include "Game/UI/InGameLogManager.h"
#include "Game/UI/MenuPanelManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/ui/Graphics.h"

namespace Game::Character::CharacterController {

namespace {
// Bytes of the UTF-8 character that starts at text[i] (a stray continuation byte counts as one).
size_t CharLength(const std::string& text, size_t i) {
  // The cast matters where char is signed: a lead byte such as 0xC3 would be negative and its
  // shifts would match none of the patterns.
  const auto lead = static_cast<unsigned char>(text[i]);
  // Tests the top bits of the lead byte: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >> 4 is 0xE, so
  // three; 0xF0 >> 3 is 0x1E, so four.
  size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A character cut off at the end of the text counts only the bytes that are left, so the
  // caller's index never passes the end.
  return std::min(n, text.size() - i);
}

// Drops the last UTF-8 character.
void EraseLastChar(std::string& text) {
  // Steps back over continuation bytes (10xxxxxx), then drops the lead byte too. For the bytes 61
  // C3 A9, end goes from 3 to 2 and the text keeps 1 byte. An empty text stays empty.
  size_t end = text.size();
  while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
  text.resize(end > 0 ? end - 1 : 0);
}
}  // namespace

void PlayerDieManager::UILinks::DescribeFields(eng::RecordFields<UILinks>& d) {
  d.Member("MenuManager", &UILinks::MenuManager)
      .Member("DeadPanel", &UILinks::DeadPanel)
      .Member("BlackScreen", &UILinks::BlackScreen)
      .Member("DeadMessageText", &UILinks::DeadMessageText);
}

void PlayerDieManager::RagdolChanger::DescribeFields(eng::RecordFields<RagdolChanger>& d) {
  d.Member("LastHitDamageType", &RagdolChanger::LastHitDamageType).Member("ChangedRagdoll", &RagdolChanger::ChangedRagdoll);
}

PlayerDieManager* PlayerDieManager::Instance() { return Singleton::Get(); }

// Null while there is no PlayerManager or it has no player, so callers test the result.
Player* PlayerDieManager::player() {
  PlayerManager* players = PlayerManager::Instance();
  return players ? players->Player.get() : nullptr;
}

void PlayerDieManager::Awake() { Singleton::Register(this); }

void PlayerDieManager::OnDestroy() { Singleton::Unregister(this); }

// The first entry for the damage type wins, so a later duplicate has no effect. Null means there
// is no special ragdoll for it.
eng::GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
  for (const RagdolChanger& c : RagdolChangers)
    if (c.LastHitDamageType == lastDamageType) return c.ChangedRagdoll.get();
  return nullptr;
}

// CarAccident never comes from here, because a damage type can't tell that the player was seated;
// CurrentCause takes it from dieInCar.
PlayerDieManager::DethType PlayerDieManager::CauseOf(DamageType lastDamageType) {
  switch (lastDamageType) {
    case DamageType::Water:
      return DethType::Drowing;
    case DamageType::Explosion:
      return DethType::Explosion;
    case DamageType::Collision:
      return DethType::Falling;
    case DamageType::Bullet:
      return DethType::Shooting;
    default:
      return DethType::None;
  }
}

// Taken when the death happens: a later death overwrites the player's last damage type before this
// sequence reports. The seated flag stays up until the report; a death that the running sequence already
// counted as seated does not make a second one seated.
PlayerDieManager::DethType PlayerDieManager::CurrentCause() {
  if (dieInCar && !runningTookCarDeath) return DethType::CarAccident;
  Player* p = player();
  return p ? CauseOf(p->LastDamageType) : DethType::None;
}

void PlayerDieManager::OnPlayerDie() {
  if (deadEventTriggered) {
    // The seat and the player both report a death at the wheel: one death, one sequence.
    if (!resurrectedInSequence) return;
    // Brought back and killed again before the erase phase ended: this death gets its own sequence later.
    resurrectedInSequence = false;
    pendingCauses.push_back(CurrentCause());
    // Set after CurrentCause has read it, so the seated flag is used up by this queued death and
    // the next one goes by its damage type.
    if (pendingCauses.back() == DethType::CarAccident) runningTookCarDeath = true;
    return;
  }
  StartSequence(CurrentCause());
}

void PlayerDieManager::StartSequence(DethType cause) {
  // The flags are set before the listeners run, so a listener that reports the same death again is
  // turned away in OnPlayerDie.
  deadEventTriggered = true;
  resurrectedInSequence = false;
  runningTookCarDeath = cause == DethType::CarAccident;
  // The fade-in loop stops as soon as the alpha reaches its level, so a screen left dark by an
  // earlier sequence must be cleared first.
  ResetPanel();
  if (PlayerDiedEvent.HasListeners()) PlayerDiedEvent(eng::Time::time());
  if (auto* interactions = PlayerInteractionsManager::Instance()) interactions->SwitchInOutVehicleButtons(false, false, false);
  if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
    factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
    factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
  }
  if (DebugLog) eng::Log::Info("Death: the sequence starts");
  StartRoutine(DeathRoutine(cause));
}

void PlayerDieManager::ResetPanel() {
  if (eng::Image* screen = Links.BlackScreen.get()) screen->color = eng::Color(0, 0, 0, 0);
  if (eng::Text* text = Links.DeadMessageText.get()) text->SetText("");
}

void PlayerDieManager::SetBlackScreenAlpha(float alpha) {
  if (eng::Image* screen = Links.BlackScreen.get()) screen->color = eng::Color(0, 0, 0, std::clamp(alpha, 0.0f, 1.0f));
}

// Without an image the alpha reads as 0, so the fade-out then has no frames.
float PlayerDieManager::BlackScreenAlpha() const {
  const eng::Image* screen = Links.BlackScreen.get();
  return screen ? screen->color.a : 0;
}

void PlayerDieManager::CheckFadeSettings() {
  if (fadeSettingsChecked) return;
  fadeSettingsChecked = true;
  // Written as a negated comparison so that NaN is caught along with zero and negative values;
  // FadeSpeed is a divisor in both fades.
  if (!(FadeSpeed > 0)) {
    eng::Log::Error("PlayerDieManager: FadeSpeed " + std::to_string(FadeSpeed) + " would never fade; 0.1 taken");
    FadeSpeed = 0.1f;
  }
  if (!(BlackScreenLevel >= 0 && BlackScreenLevel <= 1)) {
    // std::clamp would hand NaN back unchanged, so NaN is turned into a fully black screen
    // separately.
    float held = std::isnan(BlackScreenLevel) ? 1.0f : std::clamp(BlackScreenLevel, 0.0f, 1.0f);
    eng::Log::Error("PlayerDieManager: BlackScreenLevel " + std::to_string(BlackScreenLevel) + " is outside 0..1; " +
                    std::to_string(held) + " taken");
    BlackScreenLevel = held;
  }
}

eng::Routine PlayerDieManager::DeathRoutine(DethType cause) {
  CheckFadeSettings();
  UI::MenuPanelManager* menu = Links.MenuManager.get();
  // Read before the dead panel opens, so that the panel in use at the time of death can be
  // restored at the end.
  eng::Ref<eng::Animator> previousPanel = menu ? menu->GetCurrentPanel() : nullptr;
  if (menu) menu->OpenPanel(Links.DeadPanel.get());

  // The alpha is stepped by counted frames, so float rounding never adds or drops one.
  const int fadeInFrames = static_cast<int>(std::ceil(BlackScreenLevel / FadeSpeed - 1e-4f));
  for (int i = 0; i < fadeInFrames && BlackScreenAlpha() < BlackScreenLevel; ++i) {
    SetBlackScreenAlpha(std::min(BlackScreenLevel, (static_cast<float>(i) + 1) * FadeSpeed));
    co_await eng::EndOfFrame{};
  }

  // Has to come before RessurectPlayer, which moves the player: the enemies to clear are those
  // around the place of death.
  if (Player* p = player()) Extras::EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint(p->transform()->position(), ClearAroundRadius);
  RessurectPlayer();
  // From here until the message is erased, a new death is queued instead of being taken for a
  // repeat of this one.
  resurrectedInSequence = true;

  // Typing and erasing run on real time: a paused game still brings the player back.
  eng::Text* text = Links.DeadMessageText.get();
  std::string shown;
  for (size_t i = 0; i < DeadMessage.size();) {
    // Whole characters are added, so the text never shows half of a multi-byte one.
    const size_t n = CharLength(DeadMessage, i);
    shown.append(DeadMessage, i, n);
    i += n;
    if (text) text->SetText(shown);
    co_await eng::WaitForSecondsRealtime{TextTypingDelay};
  }
  co_await eng::WaitForSecondsRealtime{WaitingTime};
  while (!shown.empty()) {
    EraseLastChar(shown);
    if (text) text->SetText(shown);
    co_await eng::WaitForSecondsRealtime{TextTypingDelay / 2};
  }
  // From here on a new death starts its own sequence directly and is no longer queued.
  deadEventTriggered = false;

  const float fadeFrom = BlackScreenAlpha();
  // Fades out at twice the fade-in speed: from 0.8 at speed 0.1 the steps are 0.6, 0.4, 0.2 and 0.
  // The last frame sets exactly 0, so no rounding remainder stays on screen.
  const int fadeOutFrames = static_cast<int>(std::ceil(fadeFrom / (2 * FadeSpeed) - 1e-4f));
  for (int i = 1; i <= fadeOutFrames; ++i) {
    SetBlackScreenAlpha(i == fadeOutFrames ? 0 : fadeFrom - static_cast<float>(i) * 2 * FadeSpeed);
    co_await eng::EndOfFrame{};
  }
  if (menu) menu->OpenPanel(previousPanel.get());
  UI::Controls::SetControlsSubPanel(UI::ControlsType::Character, 0);

  co_await eng::WaitForSeconds{DeadEventDelay};
  // Only the sequence that reports the seated death lowers the flag; one with another cause leaves
  // it up for a seated death still waiting.
  if (cause == DethType::CarAccident) dieInCar = runningTookCarDeath = false;
  if (DebugLog) eng::Log::Info("Death: cause " + std::to_string(static_cast<int>(cause)) + " reported");
  if (auto* hub = GlobalComponent::Qwest::GameEventManager::InstanceOrNull()) hub->Event().PlayerDeadEvent(cause);
  // One queued death is started per finished sequence, oldest first. If a newer sequence is
  // already running, the queue is left for that one's end.
  if (!pendingCauses.empty() && !deadEventTriggered) {
    DethType next = pendingCauses.front();
    pendingCauses.pop_front();
    StartSequence(next);
  }
}

// Compares squared distances, which order the same way as real ones. Empty links are skipped, the
// earlier port wins a tie, and null means no port is set.
eng::Transform* PlayerDieManager::NearestPort(const eng::Vector3& from) const {
  eng::Transform* best = nullptr;
  float bestSq = 0;
  for (const auto& port : Ports) {
    eng::Transform* t = port.get();
    if (!t) continue;
    float sq = (t->position() - from).sqrMagnitude();
    if (!best || sq < bestSq) {
      best = t;
      bestSq = sq;
    }
  }
  return best;
}

void PlayerDieManager::RessurectPlayer() {
  Player* p = player();
  if (!p) return;
  // The damage type and last attacker are read after this call, so Resurrect has to leave them as
  // the death set them.
  p->Resurrect();
  eng::Transform* place = nullptr;
  int fee = HospitalRessurectCost;
  const HitEntity* attacker = p->LastHitOwner.get();
  bool special = true;
  // Water is tested before the attacker, so a player who drowns after a police hit goes to a port
  // without a fee.
  if (p->LastDamageType == DamageType::Water) {
    place = NearestPort(p->transform()->position());
    fee = 0;
    if (!place && !noPortLogged) {
      noPortLogged = true;
      eng::Log::Error("PlayerDieManager: no port to bring a drowned player back at; the hospital is used");
    }
  } else if (attacker && attacker->Faction_ == Faction::Police) {
    place = PoliceRessurectPoint.get();
    fee = PoliceRessurectCost;
  } else {
    special = false;
  }
  if (special && LostWeaponAfterDead) p->LostCurrentWeapon();
  // A drowned player or one killed by police whose own place is unset goes to the hospital but
  // keeps the fee chosen above: 0 or PoliceRessurectCost.
  if (!place) {
    place = HospitalRessurectPoint.get();
    if (!special) fee = HospitalRessurectCost;
  }
  if (place) {
    // The tunnelling guard gets the new place as its previous position before the move, so the
    // jump isn't taken for a path from the place of death.
    if (DontGoThroughThings* guard = p->dontGoThroughThings.get()) guard->SetPrevPostion(place->position());
    p->transform()->SetPositionAndRotation(place->position(), place->rotation());
    if (DebugLog) eng::Log::Info("Death: brought back at " + place->gameObject()->name());
  } else if (!noPlaceLogged) {
    noPlaceLogged = true;
    eng::Log::Error("PlayerDieManager: no resurrection place set; the player comes back where it died");
  }

  PlayerInfoManager* info = PlayerInfoManager::InstanceOrNull();
  const int money = info ? info->GetInfoValue(PlayerInfoType::Money) : 0;
  // The fee is taken whole or not at all: with a fee of 500, a player holding 300 pays nothing.
  // Money is 0 without an info manager, so the test for at least 1 also guards the use of info
  // below.
  if (!p->IsTransformer && money >= 1 && money >= fee) {
    if (auto* log = UI::InGameLogManager::InstanceOrNull())
      log->RegisterNewMessage(UI::InGameLogManager::MessageType::NegativeMoney, "-" + std::to_string(fee));
    info->ChangeInfoValue(PlayerInfoType::Money, -fee, false);
  }
  if (PlayerResurrectEvent.HasListeners()) PlayerResurrectEvent(eng::Time::time());
}

// Lets the Reset input revive a dead player whose object is inactive. It calls Resurrect alone, so
// there is no move, fee or resurrect event.
void PlayerDieManager::FixedUpdate() {
  Player* p = player();
  if (!p || !p->IsDead() || p->gameObject()->activeInHierarchy()) return;
  Input::InputManager* hub = Input::InputManager::InstanceOrNull();
  if (hub && hub->GetInput<bool>(Input::InputType::Reset, false)) p->Resurrect();
}

}  // namespace Game::Character::CharacterController

namespace Game::Character::CharacterController {

// The sequence's running state, such as deadEventTriggered and pendingCauses, is not registered
// here.
void PlayerDieManager::Reflect(eng::TypeBuilder<PlayerDieManager>& t) {
  t.Field("Links", &PlayerDieManager::Links)
      .Field("BlackScreenLevel", &PlayerDieManager::BlackScreenLevel)
      .Field("FadeSpeed", &PlayerDieManager::FadeSpeed)
      .Field("DeadMessage", &PlayerDieManager::DeadMessage)
      .Field("TextTypingDelay", &PlayerDieManager::TextTypingDelay)
      .Field("WaitingTime", &PlayerDieManager::WaitingTime)
      .Field("LostWeaponAfterDead", &PlayerDieManager::LostWeaponAfterDead)
      .Field("HospitalRessurectCost", &PlayerDieManager::HospitalRessurectCost)
      .Field("HospitalRessurectPoint", &PlayerDieManager::HospitalRessurectPoint)
      .Field("PoliceRessurectCost", &PlayerDieManager::PoliceRessurectCost)
      .Field("PoliceRessurectPoint", &PlayerDieManager::PoliceRessurectPoint)
      .Field("Ports", &PlayerDieManager::Ports)
      .Field("dieInCar", &PlayerDieManager::dieInCar)
      .Field("RagdolChangers", &PlayerDieManager::RagdolChangers)
      .Field("DebugLog", &PlayerDieManager::DebugLog);
}

}  // namespace Game::Character::CharacterController
