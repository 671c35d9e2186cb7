#pragma once
// The project's 32 named layers, masks over them, and tags.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace eng {

struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t v) : value(v) {}  // NOLINT: masks are plain bits
  constexpr operator uint32_t() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

  // -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  static LayerMask GetMask(std::initializer_list<const char*> names);
  // Everything but "Ignore Raycast": what a query with no mask sees.
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  // Replaces the table (from data/layers.json); empty names are unused layers.
  static void SetNames(const std::array<std::string, 32>& names);
  static const std::array<std::string, 32>& Names();
};

}  // namespace eng
