/*
 * Maps the 32 layer numbers to names and builds bit masks from names. Lookups share one table,
 * filled with the defaults on first use. SetNames replaces it whole, so later lookups follow the
 * new names while masks already built stay as they are.
 */
#include "eng/core/Layers.h"

#include <mutex>

#include "eng/core/Log.h"

namespace eng {
namespace {
std::array<std::string, 32> DefaultNames() {
  std::array<std::string, 32> n{};
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  n[8] = "Terrain";
  n[9] = "Character";
  n[10] = "SimpleStaticObject";
  n[11] = "ComplexStaticObject";
  n[12] = "SmallDynamic";
  n[13] = "BigDynamic";
  n[14] = "Ragdoll";
  n[15] = "AmbiantSound";
  n[16] = "TrafficPseudoObstacles";
  n[17] = "Player";
  n[18] = "Vehicle";
  n[19] = "Projectile";
  n[20] = "PickUp";
  n[21] = "MiniMap";
  n[22] = "ShopRoom";
  return n;
}
std::array<std::string, 32>& Table() {
  static std::array<std::string, 32> names = DefaultNames();
  return names;
}
}  // namespace

// Unnamed slots are skipped, so an empty name gives -1 rather than slot 3. On duplicates the
// lowest layer wins.
int LayerMask::NameToLayer(const std::string& name) {
  auto& t = Table();
  for (int i = 0; i < 32; ++i)
    if (!t[static_cast<size_t>(i)].empty() && t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Table()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<const char*> names) {
  uint32_t m = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    // Unknown names are left out. With the default names, Water (4) and UI (5) give 16 + 32 = 48.
    if (l >= 0) m |= 1u << l;
  }
  return LayerMask(m);
}

void LayerMask::SetNames(const std::array<std::string, 32>& names) { Table() = names; }
const std::array<std::string, 32>& LayerMask::Names() { return Table(); }

}  // namespace eng
