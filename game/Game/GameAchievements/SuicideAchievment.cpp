#include "Game/GameAchievements/SuicideAchievment.h"

ENG_GRAPH_TYPE(Game::GameAchievements::SuicideAchievment::DethType);
