#pragma once
// The level records in the profile store: "LevelInfo_" + level + "_" + parameter per value. A progress
// reset leaves them alone.
#include <string>

#include "Core/LevelInfo.h"

class LevelsProfile {
 public:
  static constexpr const char* LevelInfo_isAvaiable = "LevelInfo.isAvaiable";
  static constexpr const char* LevelInfo_StarsCount = "LevelInfo.StarsCount";

  static std::string GetLevelId(int level, const std::string& parameter);
  // A level never stored reads as locked with 0 stars, and both defaults are stored.
  static LevelInfo GetLevelInfo(int level);
  static void SetLevelInfo(int level, const LevelInfo& info);
};
