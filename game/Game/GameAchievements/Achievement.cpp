#include "Game/GameAchievements/Achievement.h"

ENG_GRAPH_TYPE(Game::GameAchievements::Achievement::SaveLoadAchievmentStruct);
