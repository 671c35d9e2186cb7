#pragma once
// Test harness: an engine with a fixed clock, a temporary player folder and captured log lines. Tests
// read and write scene text freely, so the field machinery comes with it.
#include <filesystem>
#include <memory>
#include <string>

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"

namespace eng {
class Rigidbody;
}

namespace eng::test {

class Harness {
 public:
  explicit Harness(float frameDt = 0.02f);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Engine& engine() { return *engine_; }
  // The active scene; an empty loaded "Test" scene is made on first use.
  Scene& scene();
  GameObject& Create(const std::string& name, GameObject* parent = nullptr);
  template <class T>
  T& CreateWith(const std::string& name, GameObject* parent = nullptr) {
    return *Create(name, parent).AddComponent<T>();
  }

  void Frame() { Frame(frameDt_); }
  void Frame(float dt);
  void Frames(int n) { Frames(n, frameDt_); }
  void Frames(int n, float dt);
  // Runs frames of one fixed step each until n physics steps have run.
  void FixedSteps(int n);
  float frameDt() const { return frameDt_; }
  void SetFrameDt(float dt) { frameDt_ = dt; }

  // Per-test player folder (removed afterwards); the engine's persistent folder points here.
  const std::filesystem::path& folder() const { return folder_; }
  LogCapture& log() { return log_; }

 private:
  std::filesystem::path folder_;
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
  Engine* previous_ = nullptr;
  float frameDt_;
};

// A standing person's physics: an upright body of the given mass and its 1.8 m capsule.
Rigidbody* AddPersonBody(GameObject& go, float mass = 70);

// A unique empty folder under the system's temporary folder.
std::filesystem::path MakeTempFolder(const std::string& prefix);

}  // namespace eng::test
