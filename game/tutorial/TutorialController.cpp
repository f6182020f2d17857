/*
 * Runs the tutorial sequences one at a time and keeps the registries of hands and places that
 * steps look up. Init sorts the authored sequences into completed and prepared ones; a prepared
 * sequence then starts from Init, from a tutorial event or from the end of the one before it. Its
 * end signal leads to FinishTutorialSequence, which records the name, frees the current slot and
 * tries the next. Hands and places may register before Init, since the registries do not depend on
 * it.
 */
#include "game/tutorial/TutorialController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/AutoSaveController.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/core/GameStateManager.h"
#include "game/player/Player.h"
#include "game/tutorial/GoToTarget.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialEventController.h"
#include "game/tutorial/TutorialHandUI.h"
#include "game/tutorial/TutorialSequence.h"

namespace Tutorial {

TutorialController::TutorialController() = default;
TutorialController::~TutorialController() = default;

TutorialController* TutorialController::Current() {
    if (Game::GameController::IsAwake())
        if (TutorialController* c = Game::GameController::Instance()->GetTutorialController()) return c;
    // Parts created before the gameplay controller's creation step (execution order -2).
    return sq::Engine::FindObjectOfType<TutorialController>();
}

void TutorialController::VisitFields(sq::FieldVisitor& v) {
    v("_tutorialArrow", _tutorialArrow);
    v("_sequences", _sequences);
}

void TutorialController::Init(sq::Ref<Game::Player> player) {
    _player = player;
    // IsCompleted and Complete use this pointer unchecked, so it must be set before the loop
    // below. Names added through it go straight into the game state.
    _tutorialState = &SaveManagerPackage::GameStateManager::GameState().TutorialState;
    // The arrow ignores Update until it is initialized.
    if (TutorialArrow* arrow = _tutorialArrow.Get(); arrow && player) arrow->Init(&player->transform());

    // Dropping old entries also drops their end subscriptions, so a sequence is not heard twice.
    _preparedSequences.clear();
    for (const auto& ref : _sequences) {
        TutorialSequence* sequence = ref.Get();
        if (!sequence || IsCompleted(sequence->Name())) continue;
        // Completed without being prepared or played; its name is saved, so the next Init skips it
        // by name.
        if (sequence->CanForceComplete()) {
            Complete(*sequence);
            continue;
        }
        sequence->PrepareSteps(_tutorialArrow.Get());
        Prepared p;
        p.sequence = sequence;
        p.end = sequence->OnSequenceEnd().Connect([this] { FinishTutorialSequence(); });
        _preparedSequences.push_back(std::move(p));
    }
    // Connected after the loop, so an event cannot start a sequence while the list is still being
    // built.
    _tutorialEvent = TutorialEventController::OnTutorialEvent().Connect([this] { ReactOnTutorialEvent(); });
    TryPlayTutorialSequence();
}

void TutorialController::TryPlayTutorialSequence() {
    // An event that arrives during a sequence is not queued; FinishTutorialSequence tries again
    // anyway.
    if (_currentTutorialSequence) return;
    for (const Prepared& p : _preparedSequences) {
        TutorialSequence* sequence = p.sequence.Get();
        // The first match in authored order wins. A sequence that became ready for a forced end
        // after Init is passed over here, not completed.
        if (!sequence || !sequence->CanPlay() || sequence->CanForceComplete()) continue;
        // Must be set before Play: a sequence that ends inside Play calls FinishTutorialSequence,
        // which does nothing without a current one.
        _currentTutorialSequence = sequence;
        // May end inside (steps that end at once); the next then starts from in there.
        if (!sequence->IsPlay()) sequence->Play();
        // The loop must not go on after Play, which may have finished the sequence and erased its
        // entry, leaving the iterators invalid.
        return;
    }
}

void TutorialController::FinishTutorialSequence() {
    TutorialSequence* sequence = _currentTutorialSequence.Get();
    if (!sequence) return;
    Complete(*sequence);
    // Cleared before the next try, which would otherwise return at its first check.
    _currentTutorialSequence.Reset();
    TryPlayTutorialSequence();
}

bool TutorialController::IsCompleted(const std::string& name) const {
    const auto& names = _tutorialState->CompletedTutorialSequenceNames;
    return std::find(names.begin(), names.end(), name) != names.end();
}

void TutorialController::Complete(TutorialSequence& sequence) {
    // A name is stored once, and a save is requested only when it is new.
    if (!IsCompleted(sequence.Name())) {
        _tutorialState->CompletedTutorialSequenceNames.push_back(sequence.Name());
        SaveManagerPackage::AutoSaveController::RequestProgressSave();  // a lesson is progress
    }
    auto it = std::find_if(_preparedSequences.begin(), _preparedSequences.end(),
                           [&](const Prepared& p) { return p.sequence.Get() == &sequence; });
    if (it != _preparedSequences.end()) _preparedSequences.erase(it);  // drops the end subscription
}

// ---------------------------------------------------------------- registries

void TutorialController::AddHand(TutorialHandUI* hand) {
    if (!hand) return;
    const TutorialHandType type = hand->Type();
    auto it = _hands.find(type);
    // A widget on its way out (its window closed this frame) gives way to the new one.
    if (it != _hands.end() && it->second && !it->second->markedForDestroy()) {
        sq::Debug::LogError("contains tutorial hand with type = " + ToString(type));
        return;
    }
    _hands[type] = hand;
}

void TutorialController::RemoveHand(TutorialHandType type) {
    _hands.erase(type);
}

// Null both when the type was never registered and when its widget no longer exists.
TutorialHandUI* TutorialController::Hand(TutorialHandType type) const {
    auto it = _hands.find(type);
    return it == _hands.end() ? nullptr : it->second.Get();
}

void TutorialController::UpdateHandVisibility(TutorialHandType type, bool isActive) {
    TutorialHandUI* hand = Hand(type);
    if (!hand) return;
    if (isActive)
        hand->Show();
    else
        hand->HideAndClear();
}

void TutorialController::AddGoToTarget(GoToTarget* target) {
    if (!target) return;
    auto it = _goToTargets.find(target->Id());
    // An entry whose place is gone does not block the id; the new place overwrites it.
    if (it != _goToTargets.end() && it->second) {
        sq::Debug::LogError("contains tutorial goToTarget with Id = " + target->Id());
        return;
    }
    _goToTargets[target->Id()] = target;
}

void TutorialController::RemoveGoToTarget(GoToTarget* target) {
    if (!target) return;
    auto it = _goToTargets.find(target->Id());
    // Only the registered place leaves: a rejected duplicate must not take the first one out.
    if (it != _goToTargets.end() && (it->second.Get() == target || !it->second)) _goToTargets.erase(it);
}

// The warning also covers an id whose entry remains but whose place no longer exists.
GoToTarget* TutorialController::TryGetGoToTarget(const std::string& id) const {
    auto it = _goToTargets.find(id);
    GoToTarget* target = it == _goToTargets.end() ? nullptr : it->second.Get();
    if (!target) sq::Debug::LogWarning("Not found goToTarget with id " + id);
    return target;
}

void TutorialController::OnDestroy() {
    // The event is static: a reload must never reach this dead controller.
    _tutorialEvent.Disconnect();
    // Dropping the entries ends their subscriptions, so a sequence that outlives this controller
    // cannot call it.
    _preparedSequences.clear();
}

}  // namespace Tutorial
