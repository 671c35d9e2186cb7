/*
 * Finds where a text that lives in the world lands on the screen, and keeps it listed with the UI
 * system while enabled. The system asks for the placement at draw time and skips the text when the
 * answer is false.
 */
#include "eng/ui/TextMesh.h"

#include "eng/core/GameObject.h"
#include "eng/render/Camera.h"
#include "eng/render/Screen.h"
#include "eng/ui/UISystem.h"
#include "eng/core/Fields.h"

namespace eng {

void TextMesh::OnEnable() { ui::UISystem::Of(Engine::Current()).Add(this); }
void TextMesh::OnDisable() {
  if (ui::UISystem* s = ui::UISystem::Current()) s->Remove(this);
}

bool TextMesh::ScreenPlacement(const Camera& camera, Vector2& screen, float& pixelHeight) const {
  if (!(static_cast<uint32_t>(camera.cullingMask) & (1u << static_cast<unsigned>(gameObject()->layer())))) return false;
  Vector3 s = camera.WorldToScreenPoint(transform()->position());
  if (s.z <= camera.nearClipPlane || s.z > camera.farClipPlane) return false;
  float viewHeight = camera.pixelRect().height;
  float worldHeight = camera.orthographic ? 2.0f * camera.orthographicSize
                                          : 2.0f * s.z * Mathf::Tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
  if (worldHeight <= 0) return false;
  screen = {s.x, s.y};
  // Pixel height of one line: 0.5 world units in a view 10 units high, shown on 600 pixels, give
  // 0.5 * 600 / 10 = 30.
  pixelHeight = lineHeight() * transform()->lossyScale().y * viewHeight / worldHeight;
  return true;
}

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
  t.Field("text", &TextMesh::text)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("color", &TextMesh::color)
      .Field("anchor", &TextMesh::anchor);
}

}  // namespace eng
