#pragma once
// The gameplay scene's controller and diver as mining code reaches them: found, never built
// (a mining object outside a gameplay scene must not conjure a whole level).
namespace Game {

class GameController;
class Player;

GameController* FindGameController();
Player* FindScenePlayer();

}  // namespace Game
