#pragma once
// The gameplay controller's objects that the air displays and the lose panel read when they
// start. Each is none while no controller is awake (or its creation stopped early); the
// lookups never create a controller.
namespace Game {

class DivingAirTank;
class DivingDepthGauge;
class Player;
class ShowSinkingController;

namespace DiveLookup {
DivingAirTank* AirTank();
DivingDepthGauge* DepthGauge();
Player* GetPlayer();
ShowSinkingController* SinkingController();
}  // namespace DiveLookup

}  // namespace Game
