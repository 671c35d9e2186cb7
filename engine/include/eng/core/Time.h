#pragma once
// Game, physics-step, unscaled and real clocks of the current engine.

namespace eng {

class Time {
 public:
  // Game time: one value per frame; inside a physics step, that step's time.
  static float time();
  // The same clocks unrounded, for engine code that schedules against them (the audio clock).
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  // Frame time scaled (the fixed step inside physics steps).
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float v);
  static float fixedTime();
  static float timeScale();
  // Takes effect from the next frame; this frame's delta stays.
  static void SetTimeScale(float v);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float v);
  static double realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static int frameCount();
  static bool inFixedTimeStep();
};

}  // namespace eng
