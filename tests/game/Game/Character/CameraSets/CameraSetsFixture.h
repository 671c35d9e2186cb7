#pragma once
// Shared helpers of the parameter-set and camera collision tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "eng/core/Assets.h"
#include "eng/test/Harness.h"
#include "Game/Character/Config/Config.h"

namespace camsets_test {

// Stands in for the active camera mode, which runs its parameter set's blend step once per frame.
class BlendDriver : public eng::Behaviour {
  ENG_TYPE(BlendDriver, eng::Behaviour)

 public:
  eng::Ref<Game::Character::Config::Config> config;
  void Update() override {
    if (config) config->Update();
  }
};

// A config of class T on its own object, woken with the given asset text in place of the built-in one
// (an empty text: the sets built in code and nothing else).
template <class T>
T& MakeConfig(eng::test::Harness& h, const std::string& assetText = {}, const std::string& name = "Config") {
  eng::GameObject& go = h.Create(name);
  go.SetActive(false);
  T* c = go.AddComponent<T>();
  c->ResourceAsset = assetText;
  go.SetActive(true);
  return *c;
}

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
  ASSERT_TRUE(eng::Assets::WriteFile(p, text)) << p;
}

}  // namespace camsets_test
