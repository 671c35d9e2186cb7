#pragma once
// Fades the shared material of objects that stand between the camera and its target to half alpha,
// and back once they have not been in the way for a tenth of a second. Occluders that share a material
// fade it together: the material is faded once and gets its own alpha back exactly.
#include <memory>
#include <vector>

#include "eng/core/Component.h"
#include "Core/SceneSingleton.h"
#include "eng/core/GameObject.h"

namespace eng {
class Material;
}

namespace Game::Character::CollisionSystem {

class TransparencyManager : public eng::Behaviour {
  ENG_TYPE(TransparencyManager, eng::Behaviour)

 public:
  struct TransObject {
    float originalAlpha = 1;  // its material's alpha before any fade
    bool fadeIn = false;
    float fadeoutTimer = 0;
  };

  static constexpr float fadeoutTimerMax = 0.1f;

  float TransparencyMax = 0.5f;
  float TransparencyFadeOut = 0.2f;
  float TransparencyFadeIn = 0.1f;

  // The registered manager; else one under the camera root (found or made on demand).
  static TransparencyManager* Instance();

  // Marks the object as in the way this frame.
  void UpdateObject(eng::GameObject* obj);
  // Main colour alpha of the object's mesh renderer's shared material; 1 without either.
  static float GetAlpha(eng::GameObject* obj);
  static void SetAlpha(eng::GameObject* obj, float alpha);

  // The entry of an object, or nothing when it is not faded.
  const TransObject* Find(const eng::GameObject* obj) const;
  size_t Count() const;

  static void Reflect(eng::TypeBuilder<TransparencyManager>& t);
  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  struct Entry {
    eng::Ref<eng::GameObject> object;
    TransObject state;
  };
  // One material being faded, with every occluder that shows it; an occluder without a material has a
  // fade of its own with no material. Each fade keeps its own smoothing velocity, so one material's fade
  // never steers another's.
  struct Fade {
    std::shared_ptr<eng::Material> material;
    float originalAlpha = 1;
    float velocity = 0;
    std::vector<Entry> objects;
  };
  std::vector<Fade> fades;

  static void Restore(const Fade& f);

  using Singleton = SceneSingleton<TransparencyManager, SingletonRegistration::LastWins, SingletonMissing::Make>;
  friend Singleton;
  static TransparencyManager* MakeInstance();
};

}  // namespace Game::Character::CollisionSystem
