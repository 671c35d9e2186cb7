// The test executables' start: the types scene data may name are registered before any test runs, the
// engine's always and the game's in the game's tests.
#include <gtest/gtest.h>

#include "eng/core/Registration.h"
#ifdef ENG_TEST_GAME_TYPES
#include "Game/GameTypes.h"
#endif

int main(int argc, char** argv) {
  eng::RegisterEngineTypes();
#ifdef ENG_TEST_GAME_TYPES
  Game::RegisterGameTypes();
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
