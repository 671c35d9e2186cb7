// The benchmarks' start: the types scene data may name are registered before any benchmark runs.
#include <benchmark/benchmark.h>

#include "Game/GameTypes.h"
#include "eng/core/Registration.h"

int main(int argc, char** argv) {
  eng::RegisterEngineTypes();
  Game::RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
