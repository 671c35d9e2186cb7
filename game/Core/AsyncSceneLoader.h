#pragma once
// The loading screen: a bar that follows the asynchronous load's progress and a turning spinner, drawn in
// the immediate-mode pass while a load runs. It dies with the old scene once the new one is active.
#include <memory>
#include <string>

#include "eng/core/Component.h"
#include "eng/core/Routine.h"
#include "eng/math/Rect.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/Texture.h"

class AsyncSceneLoader : public eng::Behaviour {
  ENG_TYPE(AsyncSceneLoader, eng::Behaviour)

 public:
  static constexpr float StartDelay = 0.5f;     // before the load starts and the spinner turns
  static constexpr float SpinnerPeriod = 0.1f;  // one spinner step
  static constexpr float SpinnerStep = 5.0f;    // degrees per step, turning the other way

  // Scene data: pictures in an atlas.
  std::shared_ptr<eng::Sprite> Spinner, Back, Bar;

  // Copies of the sprites' pixels, made when a load starts.
  std::shared_ptr<eng::Texture2D> spinner, back, bar;
  float progress = 0;  // 0..1
  bool loading = false;
  float angle = 0;  // degrees

  static void Reflect(eng::TypeBuilder<AsyncSceneLoader>& t);

  // Where the track, the bar and the spinner go on a screen of W x H pixels.
  struct Layout {
    eng::Rect back, bar, spinner;
    eng::Vector2 pivot;  // the spinner turns about its centre
  };
  static Layout LayoutFor(int width, int height, float progress);

  void LoadScene(std::string scene);
  // One spinner step.
  void Inscreace();
  void OnGUI() override;

 private:
  eng::Routine LoadRoutine(std::string scene);
  // A texture of the sprite's own size holding its block of the atlas; nothing without a sprite.
  static std::shared_ptr<eng::Texture2D> CopyOut(const std::shared_ptr<eng::Sprite>& sprite);
};
