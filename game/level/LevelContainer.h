#pragma once
// The root component of a level's playing-area template: what the gameplay controller needs
// of the level it has just instantiated. All values are set in the editor.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/level/LiftData.h"
#include "game/tutorial/LevelTutorialData.h"

namespace Game {

class DivingDepthGauge;

class LevelContainer : public sq::Component {
    SQ_COMPONENT(LevelContainer, "Game.Scripts.Level.LevelContainer")
public:
    // The floor markers of this level.
    DivingDepthGauge* GetDivingDepthGauge() const { return _divingDepthGauge.Get(); }
    // Lift speed and floor stops of this level.
    Game::LiftData& GetLiftData() { return _liftData; }
    // The mining objects the tutorial's steps refer to.
    const Tutorial::LevelTutorialData& TutorialData() const { return _tutorialData; }
    // Where the diver starts; may be none.
    sq::Transform* GetSpawnPoint() const { return _spawnPoint.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;

private:
    sq::Ref<DivingDepthGauge> _divingDepthGauge;
    Game::LiftData _liftData;
    Tutorial::LevelTutorialData _tutorialData;
    sq::Ref<sq::Transform> _spawnPoint;
};

}  // namespace Game
