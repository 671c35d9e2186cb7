#pragma once
// Versions of meshes and textures come from one counter, so a renderer cache keyed by address and version
// never mistakes a new asset at a freed address for the old one.
#include <atomic>
#include <cstdint>

namespace eng::detail {
inline uint64_t NextAssetVersion() {
  static std::atomic<uint64_t> counter{1};
  return counter.fetch_add(1);
}
}  // namespace eng::detail
