#include "Game/GameAchievements/Achievement.h"

