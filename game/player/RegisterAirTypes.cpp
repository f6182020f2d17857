/*
 * Calls StaticType on thirteen component classes of the diving displays, panels and effects,
 * dropping each result because only the call itself matters.
 */
#include "game/player/RegisterAirTypes.h"

#include "game/player/Aqualung.h"
#include "game/player/DepthDistanceUI.h"
#include "game/player/DepthIndicatorUI.h"
#include "game/player/DepthMoverItemUI.h"
#include "game/player/DepthMoverUI.h"
#include "game/player/DivingAirTankUI.h"
#include "game/player/DivingDepthGauge.h"
#include "game/player/DivingDepthGaugeUI.h"
#include "game/player/DivingPanel.h"
#include "game/player/LittleAirIndicatorUI.h"
#include "game/player/LosePanel.h"
#include "game/player/StatisticController.h"
#include "game/player/UnderWaterEffect.h"

namespace Game {

// Nothing here discovers types by itself: a component class added to this group needs its own
// include and its own call. The casts to void mark the results as unused on purpose.
void RegisterAirTypes() {
    (void)DivingDepthGauge::StaticType();
    (void)DivingPanel::StaticType();
    (void)LosePanel::StaticType();
    (void)StatisticController::StaticType();
    (void)DivingAirTankUI::StaticType();
    (void)Aqualung::StaticType();
    (void)DivingDepthGaugeUI::StaticType();
    (void)DepthDistanceUI::StaticType();
    (void)DepthIndicatorUI::StaticType();
    (void)DepthMoverUI::StaticType();
    (void)DepthMoverItemUI::StaticType();
    (void)LittleAirIndicatorUI::StaticType();
    (void)UnderWaterEffect::StaticType();
}

}  // namespace Game
