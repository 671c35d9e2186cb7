#include "Game/GameAchievements/SuicideAchievment.h"

