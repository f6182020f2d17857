#pragma once
// The authored step kinds. Each waits for one thing and ends once ("condition" slots may be
// empty, which counts as ready):
//   {"$type": "Game.Scripts.Tutorial.HasResourcesStep", "_name": "Earn 40",
//    "_items": [{"ItemAsset": {"$asset": "ItemAssets/Money"}, "Count": 40}]}
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/ItemInstance.h"
#include "game/progression/ConditionData.h"
#include "game/tutorial/TutorialStep.h"

namespace Game {
class PlayerChecker;
}

namespace Tutorial {

class GoToTarget;

// Ends at once, without the arrow.
class DummyTutorialStep : public TutorialStep {
    SQ_ASSET(DummyTutorialStep, "Game.Scripts.Tutorial.DummyTutorialStep")
public:
    void Start() override { Complete(); }
    void Update() override {}
    void OnDestroy() override {}
};

// Ends when the level's tutorial mining object of `_type` is mined out. Without that object
// (an error line) it never ends.
class EndMiningStep : public TutorialStep {
    SQ_ASSET(EndMiningStep, "Game.Scripts.Tutorial.EndMiningStep")
public:
    TutorialMiningType _type = TutorialMiningType::None;

    void Start() override;
    void Update() override {}
    void End() override;
    void OnDestroy() override { _endMining.Disconnect(); }
    void VisitFields(sq::FieldVisitor& v) override;

private:
    sq::ScopedConnection _endMining;
};

// Shows the hand of its type (again every frame) and ends when the condition is ready.
class ShowHandTutorialStep : public TutorialStep {
    SQ_ASSET(ShowHandTutorialStep, "Game.Scripts.Tutorial.ShowHandTutorialStep")
public:
    TutorialHandType _tutorialHandType = TutorialHandType::None;
    std::unique_ptr<Conditions::ConditionData> _conditionData;

    void Start() override;
    void Update() override;
    void End() override;
    void OnDestroy() override { _conditionUpdated.Disconnect(); }
    void VisitFields(sq::FieldVisitor& v) override;

private:
    void Check();
    sq::ScopedConnection _conditionUpdated;
};

// The same, pointing the arrow at the lift: "walk into the lift and press this button".
class EnterToLiftAndShowHandStep : public ShowHandTutorialStep {
    SQ_ASSET(EnterToLiftAndShowHandStep, "Game.Scripts.Tutorial.EnterToLiftAndShowHandStep")
};

// Ends when the lift window opens, or once the diver is already in the other medium (the
// arrow type names the medium the step is for).
class EnterToLiftStep : public TutorialStep {
    SQ_ASSET(EnterToLiftStep, "Game.Scripts.Tutorial.EnterToLiftStep")
public:
    void Start() override;
    void Update() override;
    void End() override;
    void OnDestroy() override { _liftWindowShown.Disconnect(); }

private:
    sq::ScopedConnection _liftWindowShown;
};

// Ends at the next exchange.
class ExchangeTutorialStep : public TutorialStep {
    SQ_ASSET(ExchangeTutorialStep, "Game.Scripts.Tutorial.ExchangeTutorialStep")
public:
    void Start() override;
    void Update() override {}
    void End() override;
    void OnDestroy() override { _exchange.Disconnect(); }

private:
    sq::ScopedConnection _exchange;
};

// Ends on the first frame its zone holds the diver.
class GoToPlayerCheckerStep : public TutorialStep {
    SQ_ASSET(GoToPlayerCheckerStep, "Game.Scripts.Tutorial.GoToPlayerCheckerStep")
public:
    sq::Ref<Game::PlayerChecker> _playerChecker;
    sq::Ref<sq::Transform> _arrowTarget;

    void Update() override;
    void OnDestroy() override {}
    void VisitFields(sq::FieldVisitor& v) override;
};

// Guides to the place registered under `_goToTargetId`: ends when the diver stands in it
// (IsCompleteByNearObject) or when the completion condition is ready. A missing place has no
// arrow target and never ends by nearness. The place's way-point marker shows meanwhile.
class GoToTargetTutorialStep : public TutorialStep {
    SQ_ASSET(GoToTargetTutorialStep, "Game.Scripts.Tutorial.GoToTargetTutorialStep")
public:
    std::string _goToTargetId;
    bool IsCompleteByNearObject = false;
    std::unique_ptr<Conditions::ConditionData> _completeConditionData;

    // The place found at the start, or none.
    GoToTarget* Target() const { return _target.Get(); }
    // Looks the place up again (the arrow rule asks before the start).
    GoToTarget* FindTarget();

    void Start() override;
    void Update() override { Check(); }
    void End() override;
    void OnDestroy() override { _conditionUpdated.Disconnect(); }
    void VisitFields(sq::FieldVisitor& v) override;

private:
    void Check();
    sq::Ref<GoToTarget> _target;
    sq::ScopedConnection _conditionUpdated;
};

// Ends when the inventory holds every listed amount (at once if it already does).
class HasResourcesStep : public TutorialStep {
    SQ_ASSET(HasResourcesStep, "Game.Scripts.Tutorial.HasResourcesStep")
public:
    std::vector<Game::ItemInstance> _items;

    void Start() override;
    void Update() override {}
    void End() override;
    void OnDestroy() override { _inventoryChanged.Disconnect(); }
    void VisitFields(sq::FieldVisitor& v) override;

private:
    void Check();
    sq::ScopedConnection _inventoryChanged;
};

// Queues a message (text and picture) in the tutorial message window and ends when the player
// closes it. `_textKey`, when set, is looked up in the localized texts with `_text` as the
// default. Without a message window (no UITutorialControler) it logs an error and ends.
class ShowUITutorialStep : public TutorialStep {
    SQ_ASSET(ShowUITutorialStep, "Game.Scripts.Tutorial.ShowUITutorialStep")
public:
    std::string _text;
    std::string _textKey;
    std::string _sprite;  // picture by resource name

    // The text the window shows.
    std::string Text() const;

    void Start() override;
    void Update() override {}
    void OnDestroy() override {}
    void VisitFields(sq::FieldVisitor& v) override;
};

}  // namespace Tutorial
