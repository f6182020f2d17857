#include "game/level/LevelContainer.h"

// The gauge's header arrives with the air tank; until then the reference cannot be typed.
#if __has_include("game/player/DivingDepthGauge.h")
#include "game/player/DivingDepthGauge.h"
#define SQ_HAS_DEPTH_GAUGE 1
#endif

namespace Game {

void LevelContainer::VisitFields(sq::FieldVisitor& v) {
#ifdef SQ_HAS_DEPTH_GAUGE
    v("_divingDepthGauge", _divingDepthGauge);
#endif
    v("_liftData", _liftData);
    v("_spawnPoint", _spawnPoint);
}

}  // namespace Game
