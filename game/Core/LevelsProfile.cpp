/*
 * Keeps a level's availability and star count as two separate values in BaseProfile. Reading and
 * writing both build their keys through GetLevelId, so a change to its format would orphan the
 * records already stored.
 */
#include "Core/LevelsProfile.h"

#include "Core/BaseProfile.h"

// Level 3 with LevelInfo_StarsCount gives "LevelInfo_3_LevelInfo.StarsCount", to which BaseProfile
// adds its own prefix.
std::string LevelsProfile::GetLevelId(int level, const std::string& parameter) {
  return "LevelInfo_" + std::to_string(level) + "_" + parameter;
}

LevelInfo LevelsProfile::GetLevelInfo(int level) {
  LevelInfo info;
  info.SetIsAvailable(BaseProfile::ResolveValue<bool>(GetLevelId(level, LevelInfo_isAvaiable), false));
  info.SetStarsCount(BaseProfile::ResolveValue<int>(GetLevelId(level, LevelInfo_StarsCount), 0));
  return info;
}

void LevelsProfile::SetLevelInfo(int level, const LevelInfo& info) {
  BaseProfile::StoreValue(info.IsAvailable(), GetLevelId(level, LevelInfo_isAvaiable));
  BaseProfile::StoreValue(info.StarsCount(), GetLevelId(level, LevelInfo_StarsCount));
}
