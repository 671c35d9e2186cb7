#pragma once
// Registers the game's types, after eng::RegisterEngineTypes(): called once by each executable at start-up.
// A type that scene data, a controller or the settings store names must be listed here.

namespace Game {

void RegisterGameTypes();

}  // namespace Game
