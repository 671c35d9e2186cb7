/*
 * Plays a zone's ambient sounds while the player is inside it and fades them with distance. Start
 * schedules Init, which takes one pooled audio source per ambient point and then starts the
 * Detection routine. Detection decides at intervals whether the zone should be muted, and Update
 * moves the volumes a little each frame toward that decision. Sphere zones start and stop by
 * distance inside the detection pass, while box zones do so through trigger callbacks and fade out
 * before stopping. IsPlaing and muting are the state these paths share.
 */
#include "Game/GlobalComponent/AmbientSoundPoint.h"

#include <stdexcept>

#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Managers/SoundManager.h"
#include "Game/Traffic/ActivateOnTriggerStayHack.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/math/Mathf.h"
#include "eng/physics/Collider.h"
#include "eng/audio/AudioFields.h"

namespace Game::GlobalComponent {

void AmbientSoundPoint::AmbientPoint::DescribeFields(eng::RecordFields<AmbientPoint>& d) {
  d.Member("Name", &AmbientPoint::Name)
      .Member("AmbientSound", &AmbientPoint::AmbientSound)
      .Member("MaxVolume", &AmbientPoint::MaxVolume)
      .Member("MinVolume", &AmbientPoint::MinVolume);
}

using Game::Managers::SoundManager;

// Init is registered as a method because Start invokes it by its name string; renaming one without
// the other breaks the set-up.
void AmbientSoundPoint::Reflect(eng::TypeBuilder<AmbientSoundPoint>& t) {
  t.Field("CurrZoneType", &AmbientSoundPoint::CurrZoneType)
      .Field("SwitchingDistance", &AmbientSoundPoint::SwitchingDistance)
      .Field("BoxRect", &AmbientSoundPoint::BoxRect)
      .Field("AmbiantPointPrefab", &AmbientSoundPoint::AmbiantPointPrefab)
      .Field("AmbientPoints", &AmbientSoundPoint::AmbientPoints)
      .Field("GizmosColor", &AmbientSoundPoint::GizmosColor)
      .Method("Init", &AmbientSoundPoint::Init);
}

void AmbientSoundPoint::Start() {
  ambiantSoundLayer = eng::LayerMask::NameToLayer(AmbiantSoundLayerName);
  Invoke("Init", 0.5f);
  SoundManager& sounds = SoundManager::Instance();
  // The event only reports later changes, so the starting volume has to be read here.
  currentVolume = sounds.GetSoundValue();
  // The announced value is the sound volume itself (0 while paused); scaling it by the stored volume
  // again would count the volume twice.
  eng::Ref<AmbientSoundPoint> self(this);
  sounds.GameSoundChanged.Add([self](float v) {
    if (AmbientSoundPoint* z = self.get()) z->currentVolume = v;
  });
}

void AmbientSoundPoint::Init() {
  player = Game::Character::PlayerInteractionsManager::PlayerTransform();
  pointsParent = transform()->root()->Find(PointsParetName);

  ambientSoundPoints.clear();
  for (AmbientSoundPoint* z : gameObject()->GetComponentsInChildren<AmbientSoundPoint>(true))
    ambientSoundPoints.emplace_back(z);
  if (ambiantSoundLayer >= 0) gameObject()->SetLayer(ambiantSoundLayer);

  // A missing template or a failed pool request ends the loop, since the remaining points use the
  // same template. A copy without an audio source skips only its own point. Detection starts in
  // either case, so later code must accept points whose AudioSource is null.
  for (size_t i = 0; i < AmbientPoints.size(); ++i) {
    AmbientPoint& p = AmbientPoints[i];
    eng::GameObject* prefab = AmbiantPointPrefab.get();
    if (!prefab) {
      eng::Log::Error("AmbientSoundPoint '" + name() + "': no sound source template");
      break;
    }
    eng::GameObject* copy = nullptr;
    try {
      copy = PoolManager::Instance().GetFromPool(prefab, transform()->position(), eng::Quaternion::identity());
    } catch (const std::runtime_error& e) {
      eng::Log::Error("AmbientSoundPoint '" + name() + "': " + e.what());
      break;
    }
    copy->transform()->SetParent(pointsParent.get(), true);
    copy->transform()->SetPosition(transform()->position());
    copy->SetName(name() + "_" + std::to_string(i));
    auto* source = copy->GetComponent<eng::AudioSource>();
    if (!source) {
      eng::Log::Error("AmbientSoundPoint '" + name() + "': sound source template '" + prefab->name() +
                      "' has no audio source");
      continue;
    }
    p.AudioSource = source;
    source->SetClip(p.AmbientSound);
    // Starting at the minimum lets the first fade-up rise from there instead of jumping to full
    // volume.
    p.CurrentVolume = p.MinVolume;
    source->SetVolume(p.CurrentVolume * currentVolume);
    source->SetMaxDistance(SwitchingDistance);
  }

  if (CurrZoneType == ZoneType::Box) {
    auto* box = gameObject()->AddComponent<eng::BoxCollider>();
    box->SetSize(BoxRect);
    box->SetIsTrigger(true);
    BoxTrigger = box;
    gameObject()->AddComponent<Game::Traffic::ActivateOnTriggerStayHack>();
    // A box has no radius, so the mean of its sides stands in for one in the distance checks: 30 x
    // 6 x 24 gives 20.
    SwitchingDistance = (BoxRect.x + BoxRect.y + BoxRect.z) / 3.0f;
  }
  StartRoutine(Detection());
}

eng::Routine AmbientSoundPoint::Detection() {
  for (;;) {
    DetectPass();
    co_await eng::WaitForSeconds{DetectTimeOut};
  }
}

void AmbientSoundPoint::DetectPass() {
  // A player replaced since set-up (another character, a respawn) is taken up again.
  if (!player) player = Game::Character::PlayerInteractionsManager::PlayerTransform();
  eng::Transform* p = player.get();
  if (!p) {
    // Without a player there is no distance to judge; the playing state stays as it is and a
    // playing zone heads for its maximum volume.
    muting = false;
    return;
  }
  float d = eng::Vector3::Distance(transform()->position(), p->position());
  if (CurrZoneType == ZoneType::Sphere) {
    // Both comparisons are strict, so a player exactly at the switching distance changes nothing.
    if (d < SwitchingDistance && !IsPlaing) {
      PlayAll();
      IsPlaing = true;
    }
    if (d > SwitchingDistance && IsPlaing) {
      StopAll();
      IsPlaing = false;
    }
  }
  if (CurrZoneType == ZoneType::Box) {
    if (eng::BoxCollider* box = BoxTrigger.get()) box->SetEnabled(d < SwitchingDistance + SwithOfset);
  }
  bool nestedPlays = false;
  // A playing zone among the children mutes this one, so the inner sound takes over. The list can
  // contain this zone too, which must not mute itself.
  for (const auto& z : ambientSoundPoints)
    if (z.get() && z.get() != this && z->IsPlaing) nestedPlays = true;
  muting = d > MuteLerpSensitivity * SwitchingDistance || nestedPlays;
}

void AmbientSoundPoint::Update() {
  if (IsPlaing) Mute(muting);
}

// Each step covers a fraction of the remaining gap: with a step of 0.1, a fade from 1 to 0 goes to
// 0.9, then 0.81. The target is approached but not hit exactly, hence the 0.001 tolerance.
bool AmbientSoundPoint::Mute(bool fadeDown) {
  float step = eng::Time::deltaTime() * MuteLerpSpeed;
  for (AmbientPoint& p : AmbientPoints) {
    p.CurrentVolume = eng::Mathf::Lerp(p.CurrentVolume, fadeDown ? p.MinVolume : p.MaxVolume, step);
    eng::AudioSource* s = p.AudioSource.get();
    if (!s) continue;
    s->SetVolume(p.CurrentVolume * currentVolume);
    float v = s->volume();
    if (fadeDown ? v <= p.MinVolume + 0.001f : v >= p.MaxVolume - 0.001f) return true;
  }
  return false;
}

void AmbientSoundPoint::OnTriggerEnter(eng::Collider*) {
  if (IsPlaing) return;
  // Coming back while the sound fades out: the fade-out would keep pulling against the fade-up and
  // finally stop the sources of a zone the player stands in.
  EndSoftStop();
  PlayAll();
  IsPlaing = true;
}

void AmbientSoundPoint::OnTriggerExit(eng::Collider*) {
  if (!IsPlaing) return;
  // Cleared before the fade starts, so Update stops driving the volumes and SoftStop alone moves
  // them.
  IsPlaing = false;
  EndSoftStop();
  softStop = StartRoutine(SoftStop());
}

void AmbientSoundPoint::EndSoftStop() {
  if (softStop.IsRunning()) StopRoutine(softStop);
  softStop = {};
}

eng::Routine AmbientSoundPoint::SoftStop() {
  // A zone without sources has nothing to fade; it would otherwise step forever.
  bool any = false;
  for (const AmbientPoint& p : AmbientPoints) any = any || p.AudioSource.get() != nullptr;
  while (any && !Mute(true)) co_await eng::NextFrame{};
  StopAll();
}

// Volumes are not touched here, so playback resumes at the level the last fade left.
void AmbientSoundPoint::PlayAll() {
  for (AmbientPoint& p : AmbientPoints)
    if (eng::AudioSource* s = p.AudioSource.get()) s->Play();
}

void AmbientSoundPoint::StopAll() {
  for (AmbientPoint& p : AmbientPoints)
    if (eng::AudioSource* s = p.AudioSource.get()) s->Stop();
}

}  // namespace Game::GlobalComponent

