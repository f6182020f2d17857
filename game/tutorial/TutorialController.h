#pragma once
// Drives the authored tutorial sequences of the gameplay scene. At Init it drops the sequences
// whose names are saved as completed, completes by force those whose force-end condition is
// ready, prepares the rest and plays the first that can start; when it ends, its name is saved
// and the next may start at once. At most one sequence plays. It also keeps the registries of
// the hand widgets (by type) and the GoToTarget places (by id).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/tutorial/TutorialTypes.h"

namespace SaveManagerPackage {
struct TutorialState;
}

namespace Game {
class Player;
}

namespace Tutorial {

class TutorialArrow;
class TutorialSequence;
class TutorialHandUI;
class GoToTarget;

class TutorialController : public sq::Component {
    SQ_COMPONENT(TutorialController, "Game.Scripts.Tutorial.TutorialController")
public:
    TutorialController();
    ~TutorialController() override;

    // The gameplay controller's tutorial, else the scene's; never creates a controller.
    static TutorialController* Current();

    // Once, by the gameplay controller, after the diver exists.
    void Init(sq::Ref<Game::Player> player);

    void TryPlayTutorialSequence();
    void FinishTutorialSequence();
    void ReactOnTutorialEvent() { TryPlayTutorialSequence(); }

    void AddHand(TutorialHandUI* hand);
    void RemoveHand(TutorialHandType type);
    void UpdateHandVisibility(TutorialHandType type, bool isActive);

    void AddGoToTarget(GoToTarget* target);
    void RemoveGoToTarget(GoToTarget* target);
    // The place with that id; none (with a warning) when none is registered.
    GoToTarget* TryGetGoToTarget(const std::string& id) const;

    TutorialSequence* CurrentSequence() const { return _currentTutorialSequence.Get(); }
    size_t PreparedCount() const { return _preparedSequences.size(); }
    TutorialArrow* Arrow() const { return _tutorialArrow.Get(); }
    TutorialHandUI* Hand(TutorialHandType type) const;
    Game::Player* GetPlayer() const { return _player.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void OnDestroy() override;

    // Authored, in priority order (content and tests set it).
    std::vector<sq::Ref<TutorialSequence>> _sequences;

private:
    struct Prepared {
        sq::Ref<TutorialSequence> sequence;
        sq::ScopedConnection end;
    };
    bool IsCompleted(const std::string& name) const;
    void Complete(TutorialSequence& sequence);

    sq::Ref<TutorialArrow> _tutorialArrow;
    sq::Ref<Game::Player> _player;
    sq::Ref<TutorialSequence> _currentTutorialSequence;
    SaveManagerPackage::TutorialState* _tutorialState = nullptr;
    std::vector<Prepared> _preparedSequences;
    std::map<TutorialHandType, sq::Ref<TutorialHandUI>> _hands;
    std::map<std::string, sq::Ref<GoToTarget>> _goToTargets;
    sq::ScopedConnection _tutorialEvent;
};

}  // namespace Tutorial
