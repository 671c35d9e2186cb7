#pragma once
// A station's mark on the map. On the metro's full map a click chooses that station or, when it is the
// chosen one already, travels there.
#include <memory>

#include "eng/core/Component.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng
namespace Game::GlobalComponent {
class Metro;
}

namespace Game::UI {

class MetroMarkForMiniMap : public eng::Behaviour {
  ENG_TYPE(MetroMarkForMiniMap, eng::Behaviour)

 public:
  float IconScale = 1;
  eng::Ref<GlobalComponent::Metro> MainMetro;

  static void Reflect(eng::TypeBuilder<MetroMarkForMiniMap>& t);

  void SetMetroSprite(const std::shared_ptr<eng::Sprite>& sprite);
  // The mark's own icon (or the given one), its scale, and no tint.
  void SetNormalSprite(const std::shared_ptr<eng::Sprite>& sprite);
  void SetCurrent();
  void Select();
  void DisableSelected();
  // Only while the player is in the metro.
  void MarckOnClick();
  eng::Image* Icon();

  void Awake() override;
};

}  // namespace Game::UI
