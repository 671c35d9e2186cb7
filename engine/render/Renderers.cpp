/*
 * Holds the renderer components that report a world-space box and turn themselves into draw items.
 * RenderSystem::BuildPass asks for the box first and, if it is in view, calls Collect for that
 * camera. Meshes and sprites keep local shapes and pass a matrix; lines, trails and particles are
 * rebuilt on each Collect as world-space geometry turned to the camera. Trails and particles also
 * carry state that Tick advances. Draw items borrow mesh and material pointers, so their owners
 * must keep them alive until the pass is drawn.
 */
#include "eng/render/Renderers.h"

#include <algorithm>

#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/render/Camera.h"
#include "eng/render/RenderSystem.h"
#include "eng/core/Fields.h"
#include "eng/render/AssetFields.h"

namespace eng {

namespace {

// Gives the world-aligned box around a transformed box. The matrix is column-major, so m[0], m[4]
// and m[8] form its first row. Extents (1, 1, 0) turned 45 degrees about z become about (1.41,
// 1.41, 0).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  Vector3 c = m.MultiplyPoint3x4(local.center);
  Vector3 e = local.extents;
  // Extent of a rotated box: absolute matrix times extents.
  Vector3 ext(Mathf::Abs(m.m[0]) * e.x + Mathf::Abs(m.m[4]) * e.y + Mathf::Abs(m.m[8]) * e.z,
              Mathf::Abs(m.m[1]) * e.x + Mathf::Abs(m.m[5]) * e.y + Mathf::Abs(m.m[9]) * e.z,
              Mathf::Abs(m.m[2]) * e.x + Mathf::Abs(m.m[6]) * e.y + Mathf::Abs(m.m[10]) * e.z);
  Bounds b;
  b.center = c;
  b.extents = ext;
  return b;
}

Bounds PointsBounds(const std::vector<Vector3>& pts, float pad) {
  if (pts.empty()) return {};
  Bounds b(pts[0], Vector3::zero());
  for (const Vector3& p : pts) b.Encapsulate(p);
  b.Expand(pad);
  return b;
}

std::shared_ptr<Material> VertexColorMaterial() {
  // Created on first use and shared by renderers with no material of their own, so altering it for
  // one would alter it for the others.
  static std::shared_ptr<Material> m = std::make_shared<Material>("Unlit/VertexColor");
  return m;
}

std::shared_ptr<Material> ParticleMaterial() {
  static std::shared_ptr<Material> m = std::make_shared<Material>("Particles/Alpha");
  return m;
}

// A camera-facing strip through points with a width and colour per point.
void BuildStrip(Mesh& mesh, const std::vector<Vector3>& pts, const std::vector<float>& widths,
                const std::vector<Color>& colors, const Camera& cam, bool loop) {
  // Each point gives two vertices, half a width to either side. widths and colors are indexed
  // unchecked and need an entry for each point.
  mesh.vertices.clear();
  mesh.normals.clear();
  mesh.uv.clear();
  mesh.colors.clear();
  mesh.triangles.clear();
  size_t n = pts.size();
  if (n < 2) {
    mesh.MarkModified();
    return;
  }
  Vector3 camPos = cam.transform()->position(), camFwd = cam.transform()->forward();
  for (size_t i = 0; i < n; ++i) {
    Vector3 prev = (i > 0) ? pts[i - 1] : (loop ? pts[n - 1] : pts[i]);
    Vector3 next = (i + 1 < n) ? pts[i + 1] : (loop ? pts[0] : pts[i]);
    Vector3 tangent = (next - prev).normalized();
    // Orthographic view rays are parallel, so one direction serves the whole strip; in perspective
    // each point turns towards the camera's position.
    Vector3 view = cam.orthographic ? -camFwd : (camPos - pts[i]).normalized();
    Vector3 side = Vector3::Cross(tangent, view).normalized() * (widths[i] * 0.5f);
    float u = static_cast<float>(i) / static_cast<float>(n - 1);
    mesh.vertices.push_back(pts[i] - side);
    mesh.vertices.push_back(pts[i] + side);
    mesh.normals.push_back(view);
    mesh.normals.push_back(view);
    mesh.uv.push_back({u, 0});
    mesh.uv.push_back({u, 1});
    mesh.colors.push_back(Color32(colors[i]));
    mesh.colors.push_back(Color32(colors[i]));
  }
  size_t segs = loop ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    // The modulo joins the last point to the first in a loop: with three points the last segment
    // has a = 4 and c = 0.
    int a = static_cast<int>(i * 2), c = static_cast<int>(((i + 1) % n) * 2);
    for (int k : {a, a + 1, c + 1, a, c + 1, c}) mesh.triangles.push_back(k);
  }
  mesh.RecalculateBounds();
  mesh.MarkModified();
}

}  // namespace

// ---------------------------------------------------------------- Renderer

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
  else sharedMaterials[0] = std::move(m);
  // Marks slot 0 as shared again, so the next material() call makes a new copy.
  instanced_ = false;
}

Material* Renderer::material() {
  if (sharedMaterials.empty()) sharedMaterials.push_back(Material::Default());
  // The first call swaps slot 0 for a private copy, so changes made through the pointer do not
  // reach other renderers using the original. Later calls return that same copy.
  if (!instanced_) {
    auto copy = std::make_shared<Material>(sharedMaterials[0] ? *sharedMaterials[0] : Material());
    copy->name += " (Instance)";
    sharedMaterials[0] = copy;
    instanced_ = true;
  }
  return sharedMaterials[0].get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // Has to follow SetSharedMaterial, which clears the flag. material() then returns the given
  // object itself, without copying it.
  instanced_ = true;
}

const Material* Renderer::MaterialOrDefault(const std::shared_ptr<Material>& fallback) const {
  if (!sharedMaterials.empty() && sharedMaterials[0]) return sharedMaterials[0].get();
  // The raw pointer does not keep the fallback alive, so a caller has to pass a material that is
  // also owned elsewhere, as the function-local statics here are.
  return fallback.get();
}

void Renderer::SetVisible(GameObject* root, bool visible) {
  if (!root) return;
  std::vector<Renderer*> all;
  root->GetComponentsInChildren(all, true);
  for (Renderer* r : all) r->SetEnabled(visible);
}

void Renderer::OnEnable() { render::RenderSystem::Of(Engine::Current()).Add(this); }
void Renderer::OnDisable() {
  if (render::RenderSystem* rs = render::RenderSystem::Current()) rs->Remove(this);
}

Mesh* MeshFilter::mesh() {
  // Copies on the first request, so editing does not change a mesh shared with others, such as a
  // cached primitive. With no mesh set, it makes an empty one.
  if (!instanced_) {
    sharedMesh = std::make_shared<Mesh>(sharedMesh ? *sharedMesh : Mesh());
    instanced_ = true;
  }
  return sharedMesh.get();
}

// ---------------------------------------------------------------- MeshRenderer

MeshFilter* MeshRenderer::filter() const {
  MeshFilter* f = filter_.get();
  if (!f) {
    f = GetComponent<MeshFilter>();
    filter_.Reset(f);
  }
  return f;
}

Bounds MeshRenderer::bounds() const {
  auto* f = filter();
  if (!f || !f->sharedMesh) return Renderer::bounds();
  return TransformBounds(f->sharedMesh->bounds(), transform()->localToWorldMatrix());
}

void MeshRenderer::Collect(std::vector<DrawItem>& out, const Camera&) {
  auto* f = filter();
  if (!f || !f->sharedMesh) return;
  DrawItem d;
  d.mesh = f->sharedMesh.get();
  d.model = transform()->localToWorldMatrix();
  d.material = MaterialOrDefault(Material::Default());
  d.layer = gameObject()->layer();
  d.renderer = this;
  out.push_back(d);
}

// ---------------------------------------------------------------- SpriteRenderer

void SpriteRenderer::Rebuild() {
  quad_.Clear();
  builtFor_ = sprite.get();
  builtFlipX_ = flipX;
  builtFlipY_ = flipY;
  if (!sprite) return;
  Vector2 size = sprite->sizeInUnits();
  // Puts the pivot at the local origin: size (2, 1) with pivot (0.5, 0) spans x from -1 to 1 and y
  // from 0 to 1.
  float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  Rect uv = sprite->uvRect();
  float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  // Flipping swaps texture coordinates and leaves the corners alone, so winding and bounds stay
  // the same.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  quad_.vertices = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  quad_.normals.assign(4, Vector3::back());
  quad_.uv = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  quad_.triangles = {0, 1, 2, 0, 2, 3};
  quad_.RecalculateBounds();
  quad_.MarkModified();
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return Renderer::bounds();
  Vector2 size = sprite->sizeInUnits();
  // Worked out from the sprite and not from quad_, because culling asks for bounds before Collect
  // has rebuilt the quad. Size (2, 1) and pivot (0.5, 0) give centre (0, 0.5).
  Bounds local({(0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y, 0}, {size.x, size.y, 0});
  return TransformBounds(local, transform()->localToWorldMatrix());
}

void SpriteRenderer::Collect(std::vector<DrawItem>& out, const Camera&) {
  if (!sprite) return;
  if (builtFor_ != sprite.get() || builtFlipX_ != flipX || builtFlipY_ != flipY) Rebuild();
  static std::shared_ptr<Material> spriteDefault = std::make_shared<Material>("Sprite");
  const Material* base = MaterialOrDefault(spriteDefault);
  // Tint and texture go onto a private copy, made afresh on each Collect, so the base material
  // stays unchanged and later edits to it are picked up. The copy is a member because the draw
  // item points to it.
  drawMaterial_ = *base;
  drawMaterial_.SetColor(base->color() * color);
  drawMaterial_.SetMainTexture(sprite->texture);
  DrawItem d;
  d.mesh = &quad_;
  d.model = transform()->localToWorldMatrix();
  d.material = &drawMaterial_;
  d.layer = gameObject()->layer();
  d.renderer = this;
  out.push_back(d);
}

// ---------------------------------------------------------------- LineRenderer

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) return;
  positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return positions;
  std::vector<Vector3> out;
  out.reserve(positions.size());
  for (const Vector3& p : positions) out.push_back(transform()->TransformPoint(p));
  return out;
}

Bounds LineRenderer::bounds() const { return PointsBounds(WorldPoints(), Mathf::Max(startWidth, endWidth)); }

void LineRenderer::Collect(std::vector<DrawItem>& out, const Camera& camera) {
  std::vector<Vector3> pts = WorldPoints();
  if (pts.size() < 2) return;
  std::vector<float> widths(pts.size());
  std::vector<Color> colors(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    // Goes by index, not length: in a line of five points the second has t = 0.25 however far
    // along it lies. The two-point minimum above keeps the divisor above zero.
    float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
    widths[i] = Mathf::Lerp(startWidth, endWidth, t);
    colors[i] = Color::Lerp(startColor, endColor, t);
  }
  BuildStrip(strip_, pts, widths, colors, camera, loop);
  DrawItem d;
  d.mesh = &strip_;
  d.material = MaterialOrDefault(VertexColorMaterial());
  d.layer = gameObject()->layer();
  d.renderer = this;
  out.push_back(d);
}

// ---------------------------------------------------------------- TrailRenderer

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  // Points kept from before would draw a streak from where the object was switched off to where it
  // is now.
  points_.clear();
}

void TrailRenderer::Tick(float dt) {
  // Ageing and removal run even when not emitting, so a stopped trail still fades out. New points
  // go at the back, which keeps the list ordered from oldest to newest.
  for (Point& p : points_) p.age += dt;
  points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return p.age > time; }),
                points_.end());
  if (!emitting) return;
  Vector3 here = transform()->position();
  if (points_.empty() || Vector3::Distance(points_.back().p, here) >= minVertexDistance) points_.push_back({here, 0});
  else points_.back() = {here, 0};  // the head follows the object between samples
}

Bounds TrailRenderer::bounds() const {
  std::vector<Vector3> pts;
  for (const Point& p : points_) pts.push_back(p.p);
  return PointsBounds(pts, Mathf::Max(startWidth, endWidth));
}

void TrailRenderer::Collect(std::vector<DrawItem>& out, const Camera& camera) {
  if (points_.size() < 2) return;
  std::vector<Vector3> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  // Newest first: the start of the trail sits at the object.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    // Fades by age, where a line goes by index: with time 5, a point 2 seconds old has t = 0.4. A
    // time of zero takes the end values and avoids the division.
    float t = time > 0 ? Mathf::Clamp01(it->age / time) : 1.0f;
    pts.push_back(it->p);
    widths.push_back(Mathf::Lerp(startWidth, endWidth, t));
    colors.push_back(Color::Lerp(startColor, endColor, t));
  }
  BuildStrip(strip_, pts, widths, colors, camera, false);
  DrawItem d;
  d.mesh = &strip_;
  d.material = MaterialOrDefault(VertexColorMaterial());
  d.layer = gameObject()->layer();
  d.renderer = this;
  out.push_back(d);
}

// ---------------------------------------------------------------- ParticleSystem

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSizeScale", &ParticleSystem::endSizeScale)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("radius", &ParticleSystem::radius)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Method("Play", &ParticleSystem::Play)
      .Method("Clear", &ParticleSystem::Clear)
      .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() {
  // Each system gets its own seeded stream so particles never disturb the game's random sequence.
  rng_.seed(static_cast<uint32_t>(GetInstanceID()) * 2654435761u + 1u);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Starts by itself once per component; switching it off and on later does not call Play again.
  if (playOnAwake && !playedOnAwake_) {
    playedOnAwake_ = true;
    Play();
  }
}

void ParticleSystem::Play() {
  // A stopped system whose last particles still live plays again, as one with none left does.
  if (playing_ && emitting_ && !paused_) return;
  // Resuming from a pause keeps the clock and the unspawned fraction. Any other start clears both,
  // so startDelay counts again.
  if (!paused_) {
    time_ = 0;
    emitDebt_ = 0;
  }
  paused_ = false;
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  paused_ = false;
  if (clear) particles_.clear();
  // Live particles keep playing_ true so that they can finish; Simulate clears it when the last
  // one dies.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  std::uniform_real_distribution<float> u01(0.0f, 1.0f);
  // The square root spreads directions roughly evenly over the cone, and positions evenly over the
  // disc below; without it they would bunch in the middle. For the disc, a random 0.25 gives half
  // the radius, which encloses a quarter of the area.
  float angle = coneAngle * Mathf::Deg2Rad * Mathf::Sqrt(u01(rng_));
  float around = 2.0f * Mathf::PI * u01(rng_);
  Vector3 localDir(Mathf::Sin(angle) * Mathf::Cos(around), Mathf::Sin(angle) * Mathf::Sin(around), Mathf::Cos(angle));
  float r = radius * Mathf::Sqrt(u01(rng_));
  float a2 = 2.0f * Mathf::PI * u01(rng_);
  Vector3 localPos(r * Mathf::Cos(a2), r * Mathf::Sin(a2), 0);
  Particle p;
  p.age = 0;
  // Collect divides by the lifetime, so it must stay above zero.
  p.lifetime = Mathf::Max(0.0001f, startLifetime);
  p.size = startSize;
  // World particles stay behind when the emitter moves; local ones are stored relative to it and
  // follow.
  if (simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = transform()->TransformPoint(localPos);
    p.velocity = transform()->TransformDirection(localDir) * startSpeed;
  } else {
    p.position = localPos;
    p.velocity = localDir * startSpeed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
  if (count > 0 && !playing_) {
    // Emitted particles live out even when the system was stopped.
    playing_ = true;
    emitting_ = false;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
  // Local particles need gravity in local axes, or its pull would tilt with the emitter.
  if (simulationSpace == ParticleSystemSimulationSpace::Local)
    gravity = transform()->InverseTransformDirection(gravity);
  // Runs before spawning, so new particles are not aged or moved in the tick that creates them.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (playing_ && emitting_) {
    time_ += dt;
    float active = time_ - startDelay;
    if (!looping && active > duration) {
      emitting_ = false;
    } else if (active > 0) {
      // Min leaves out time before the delay ended: with dt 0.02 and active 0.01, half the tick
      // counts. At rate 10 and dt 0.016 the debt grows by 0.16, so the seventh tick reaches 1.12,
      // spawns one particle and keeps 0.12.
      emitDebt_ += rateOverTime * Mathf::Min(dt, active);
      while (emitDebt_ >= 1.0f) {
        // Paid even when Spawn refuses because the system is full, so no burst follows once there
        // is room.
        emitDebt_ -= 1.0f;
        Spawn();
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Tick(float dt) { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : dt); }

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Renderer::bounds();
  std::vector<Vector3> pts;
  for (const Particle& p : particles_)
    pts.push_back(simulationSpace == ParticleSystemSimulationSpace::World ? p.position
                                                                            : transform()->TransformPoint(p.position));
  // Padded by the larger of the start and end sizes; the scale changes linearly, so no moment in
  // between exceeds both.
  return PointsBounds(pts, startSize * Mathf::Max(1.0f, endSizeScale));
}

void ParticleSystem::Collect(std::vector<DrawItem>& out, const Camera& camera) {
  if (particles_.empty()) return;
  quads_.vertices.clear();
  quads_.normals.clear();
  quads_.uv.clear();
  quads_.colors.clear();
  quads_.triangles.clear();
  Vector3 right = camera.transform()->right(), up = camera.transform()->up(), back = -camera.transform()->forward();
  for (const Particle& p : particles_) {
    float t = Mathf::Clamp01(p.age / p.lifetime);
    // Size 2 with endSizeScale 0 at half its life gives half = 0.5, a quad one unit wide.
    float half = p.size * Mathf::Lerp(1.0f, endSizeScale, t) * 0.5f;
    // The tint starts at white, so the colour runs from startColor to startColor * endColor, not
    // to endColor itself.
    Color c = startColor * Color::Lerp(Color::white(), endColor, t);
    Vector3 pos = simulationSpace == ParticleSystemSimulationSpace::World ? p.position
                                                                           : transform()->TransformPoint(p.position);
    int base = static_cast<int>(quads_.vertices.size());
    Vector3 r = right * half, u = up * half;
    quads_.vertices.insert(quads_.vertices.end(), {pos - r - u, pos - r + u, pos + r + u, pos + r - u});
    quads_.uv.insert(quads_.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    for (int k = 0; k < 4; ++k) {
      quads_.normals.push_back(back);
      quads_.colors.push_back(Color32(c));
    }
    for (int k : {0, 1, 2, 0, 2, 3}) quads_.triangles.push_back(base + k);
  }
  // BuildPass measures an item's sorting distance from its mesh's bounds centre, so the box has to
  // match the new quads.
  quads_.RecalculateBounds();
  quads_.MarkModified();
  DrawItem d;
  d.mesh = &quads_;
  d.material = MaterialOrDefault(ParticleMaterial());
  d.layer = gameObject()->layer();
  d.renderer = this;
  out.push_back(d);
}

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Field("materials", &Renderer::sharedMaterials).Field("sortingOrder", &Renderer::sortingOrder);
}

// Exposed as "mesh" but bound to sharedMesh, so access through the field makes no private copy,
// unlike a call to mesh().
void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::sharedMesh); }

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor);
}

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
  t.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting);
}

}  // namespace eng
