#pragma once
// The game's part in the framework services: the start-up update check, and the debug menu's
// "Clear data", which must also drop the progress held in memory.
namespace Game {

// The start-up update check (a hook before the first scene).
void RegisterServiceHooks();
// "Clear data" reaches the game's state; connected once, with the game's types.
void ConnectClearData();
// What "Clear data" does to the running game: a new-game state in place of the loaded one,
// with the inventory, upgrades and map progress bound to it again.
void ResetGameStateAfterClearData();

}  // namespace Game
