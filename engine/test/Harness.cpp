/*
 * Gives each test its own engine with a temporary data folder, a fixed random seed and empty
 * pointer input, and steps that engine by hand. The constructor makes the new engine current and
 * the destructor puts the earlier one back, so harnesses must end in the reverse order of their
 * creation.
 */
#include "eng/test/Harness.h"

#include <cstdlib>
#include <unistd.h>

#include "eng/core/Random.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/ui/PointerInput.h"

namespace eng::test {

// The capsule is 1.8 high around a centre at 0.9, so it spans 0 to 1.8 and the object's origin
// lies at the feet.
Rigidbody* AddPersonBody(GameObject& go, float mass) {
  auto* body = go.AddComponent<Rigidbody>();
  body->SetMass(mass);
  body->SetConstraints(kFreezeRotation);
  auto* capsule = go.AddComponent<CapsuleCollider>();
  capsule->SetCenter({0, 0.9f, 0});
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  return body;
}

std::filesystem::path MakeTempFolder(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's in tmpl itself, hence the writable buffer and the
  // return of tmpl.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
  return tmpl;
}

Harness::Harness(float frameDt) : frameDt_(frameDt) {
  folder_ = MakeTempFolder("overtown-test");
  previous_ = Engine::CurrentOrNull();
  engine_ = std::make_unique<Engine>();
  Engine::SetCurrent(engine_.get());
  engine_->SetPersistentDir(folder_);
  Random::InitState(12345);
  // Pointer samples are process-wide: none left by an earlier test may reach this one.
  ui::PointerInput::Clear();
}

Harness::~Harness() {
  // The engine goes first, while it is still current and its folder still exists.
  engine_.reset();
  ui::PointerInput::Clear();
  Engine::SetCurrent(previous_);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

Scene& Harness::scene() {
  if (Scene* s = engine_->activeScene()) return *s;
  return engine_->CreateScene("Test");
}

GameObject& Harness::Create(const std::string& name, GameObject* parent) {
  GameObject* go = engine_->NewObject(scene(), name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return *go;
}

void Harness::Frame(float dt) { engine_->Frame(dt); }

void Harness::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine_->Frame(dt);
}

// Runs until at least n physics steps are done; a frame with several steps can overshoot. The
// guard ends the loop if steps fail to come: n = 2 allows 3000 frames.
void Harness::FixedSteps(int n) {
  int done = 0;
  int guard = 0;
  while (done < n && guard++ < n * 1000 + 1000) {
    engine_->Frame(engine_->time().fixedDeltaTime);
    done += engine_->lastFrame().physicsSteps;
  }
}

}  // namespace eng::test
