#pragma once
// How meshes, materials, textures and sprites appear in scene and template files: a path string, or for
// materials and sprites an inline object. Copies on instantiation share the asset.
#include <memory>

#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/Texture.h"

namespace eng {

namespace detail {
std::shared_ptr<Mesh> ReadMeshField(const Json& j, LoadContext& ctx);
std::shared_ptr<Material> ReadMaterialField(const Json& j, LoadContext& ctx);
std::shared_ptr<Texture2D> ReadTextureField(const Json& j, LoadContext& ctx);
std::shared_ptr<Sprite> ReadSpriteField(const Json& j, LoadContext& ctx);
// A texture path, or "RenderTexture/<name>" for a named render texture.
std::shared_ptr<Texture> ReadAnyTextureField(const Json& j, LoadContext& ctx);
// "name" or {"name": ..., "width": w, "height": h}.
std::shared_ptr<RenderTexture> ReadRenderTextureField(const Json& j, LoadContext& ctx);
}  // namespace detail

template <class A>
struct SharedAssetTraitsBase {
  static Json Write(const std::shared_ptr<A>& v) { return v ? Json(v->name) : Json(); }
  static void Copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<std::shared_ptr<Mesh>> : SharedAssetTraitsBase<Mesh> {
  static void Read(std::shared_ptr<Mesh>& v, const Json& j, LoadContext& ctx) { v = detail::ReadMeshField(j, ctx); }
};
template <>
struct FieldTraits<std::shared_ptr<Material>> : SharedAssetTraitsBase<Material> {
  static void Read(std::shared_ptr<Material>& v, const Json& j, LoadContext& ctx) {
    v = detail::ReadMaterialField(j, ctx);
  }
};
template <>
struct FieldTraits<std::shared_ptr<Texture2D>> : SharedAssetTraitsBase<Texture2D> {
  static void Read(std::shared_ptr<Texture2D>& v, const Json& j, LoadContext& ctx) {
    v = detail::ReadTextureField(j, ctx);
  }
};
template <>
struct FieldTraits<std::shared_ptr<Texture>> : SharedAssetTraitsBase<Texture> {
  static void Read(std::shared_ptr<Texture>& v, const Json& j, LoadContext& ctx) { v = detail::ReadAnyTextureField(j, ctx); }
};
template <>
struct FieldTraits<std::shared_ptr<RenderTexture>> : SharedAssetTraitsBase<RenderTexture> {
  static void Read(std::shared_ptr<RenderTexture>& v, const Json& j, LoadContext& ctx) {
    v = detail::ReadRenderTextureField(j, ctx);
  }
};
template <>
struct FieldTraits<std::shared_ptr<Sprite>> : SharedAssetTraitsBase<Sprite> {
  static void Read(std::shared_ptr<Sprite>& v, const Json& j, LoadContext& ctx) {
    v = detail::ReadSpriteField(j, ctx);
  }
};

}  // namespace eng
