#pragma once
// What draws: meshes, sprites, lines, trails and particles. Each renderer hands the render system draw
// items for a camera; the renderer device (GL or null) does the rest.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/Texture.h"

namespace eng {

class Camera;
namespace render {
class RenderSystem;
}
class GameObject;

// One mesh drawn with one material.
struct DrawItem {
  const Mesh* mesh = nullptr;
  Matrix4x4 model;
  const Material* material = nullptr;
  int layer = 0;
  const class Renderer* renderer = nullptr;
  float distance = 0;  // from the camera, for sorting transparent items
};

class Renderer : public Component {
  ENG_TYPE(Renderer, Component)

 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  int sortingOrder = 0;

  static void Reflect(TypeBuilder<Renderer>& t);

  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of its first material, made on first use; later changes touch only it.
  Material* material();
  void SetMaterial(std::shared_ptr<Material> m);
  // Seen by a camera in the last rendered frame.
  bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ + 1 >= renderedFrame_; }
  // World-space box.
  virtual Bounds bounds() const { return {transform()->position(), Vector3::zero()}; }
  // Adds what this renderer draws for the camera.
  virtual void Collect(std::vector<DrawItem>& out, const Camera& camera) {}
  // Per-frame work after late update (particles, trails); dt is the scaled frame time. Only renderers
  // that say they tick are visited.
  virtual void Tick(float dt) {}
  virtual bool ticks() const { return false; }

  // Shows or hides every renderer on the object and below it, inactive ones included.
  static void SetVisible(GameObject* root, bool visible);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  const Material* MaterialOrDefault(const std::shared_ptr<Material>& fallback) const;

 private:
  friend class render::RenderSystem;
  bool instanced_ = false;
  int registryIndex_ = -1;  // place in the render system's list, for removal in constant time
  long visibleFrame_ = -10;
  long renderedFrame_ = 0;
};

class MeshFilter : public Component {
  ENG_TYPE(MeshFilter, Component)

 public:
  std::shared_ptr<Mesh> sharedMesh;
  static void Reflect(TypeBuilder<MeshFilter>& t);
  // This filter's own copy of its mesh, made on first use.
  Mesh* mesh();

 private:
  bool instanced_ = false;
};

class MeshRenderer : public Renderer {
  ENG_TYPE(MeshRenderer, Renderer)

 public:
  Bounds bounds() const override;
  void Collect(std::vector<DrawItem>& out, const Camera& camera) override;

 private:
  MeshFilter* filter() const;
  mutable Ref<MeshFilter> filter_;  // looked up once: culling asks for it every frame
};

class SpriteRenderer : public Renderer {
  ENG_TYPE(SpriteRenderer, Renderer)

 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false, flipY = false;
  static void Reflect(TypeBuilder<SpriteRenderer>& t);
  Bounds bounds() const override;
  void Collect(std::vector<DrawItem>& out, const Camera& camera) override;

 private:
  void Rebuild();
  Mesh quad_;
  Material drawMaterial_;
  const Sprite* builtFor_ = nullptr;
  bool builtFlipX_ = false, builtFlipY_ = false;
};

// Camera-facing strips through points.
class LineRenderer : public Renderer {
  ENG_TYPE(LineRenderer, Renderer)

 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::white(), endColor = Color::white();

  static void Reflect(TypeBuilder<LineRenderer>& t);
  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& p) { positions = p; }
  // The points in world space.
  std::vector<Vector3> WorldPoints() const;
  Bounds bounds() const override;
  void Collect(std::vector<DrawItem>& out, const Camera& camera) override;

 private:
  Mesh strip_;
};

// A fading strip behind a moving object.
class TrailRenderer : public Renderer {
  ENG_TYPE(TrailRenderer, Renderer)

 public:
  float time = 5.0f;  // seconds a point lives
  float startWidth = 1.0f, endWidth = 0.0f;
  Color startColor = Color::white(), endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  static void Reflect(TypeBuilder<TrailRenderer>& t);
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int i) const { return points_.at(static_cast<size_t>(i)).p; }
  void Tick(float dt) override;
  bool ticks() const override { return true; }
  Bounds bounds() const override;
  void Collect(std::vector<DrawItem>& out, const Camera& camera) override;
  void OnEnable() override;

 private:
  struct Point {
    Vector3 p;
    float age;
  };
  std::vector<Point> points_;  // oldest first
  Mesh strip_;
};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };

// A simple emitter of camera-facing particles in a cone.
class ParticleSystem : public Renderer {
  ENG_TYPE(ParticleSystem, Renderer)

 public:
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};  // colour at the end of a particle's life, multiplied with startColor
  float endSizeScale = 1.0f;
  float gravityModifier = 0.0f;
  float rateOverTime = 10.0f;  // particles a second while emitting
  int maxParticles = 1000;
  float coneAngle = 25.0f;  // degrees from the emitter's forward axis
  float radius = 0.0f;      // spawn disc radius
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  bool useUnscaledTime = false;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

  void Play();
  // Stops emitting; live particles run out unless clear is set.
  void Stop(bool clear = false);
  void Pause() { paused_ = true; }
  void Clear() { particles_.clear(); }
  // Emits count particles now, playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  // Advances the simulation; the render system calls it once a frame.
  void Simulate(float dt);

  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void Tick(float dt) override;
  bool ticks() const override { return true; }
  Bounds bounds() const override;
  void Collect(std::vector<DrawItem>& out, const Camera& camera) override;
  void OnEnable() override;
  void Awake() override;

 private:
  void Spawn();
  std::vector<Particle> particles_;
  bool playing_ = false, emitting_ = false, paused_ = false, playedOnAwake_ = false;
  float time_ = 0, emitDebt_ = 0;
  std::minstd_rand rng_{12345u};
  Mesh quads_;
};

}  // namespace eng
