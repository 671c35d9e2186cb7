#pragma once
// The flat ring that shows a camera mode's dead zone while debugging.
#include <memory>

#include "eng/core/GameObject.h"
#include "eng/render/Mesh.h"

namespace Game::Character::Utils {

class RingPrimitive {
 public:
  // A new "DebugRing" with a generated ring mesh and a material of that colour, turned over about its right axis.
  static eng::GameObject* Create(float radiusA, float radiusB, float thickness, int segments, const eng::Color& color);
  static void Generate(eng::GameObject* obj, float radiusA, float radiusB, float thickness, int segments);
  // Radii and thickness clamped to 0..100, segments to 3..100.
  static void GenerateGeometry(eng::Mesh& mesh, float radiusA, float radiusB, float thickness, int segments);
};

}  // namespace Game::Character::Utils
