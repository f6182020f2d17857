#pragma once
// The loading scene's script: after 0.7 s it asks for consent when the player has not given
// it and the country lookup says so, then (once per run) activates the play-time statistics
// and asks map switching to open the saved or default map. It publishes its progress on the
// scene loader's progress event, so the loading scene's bar follows it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/loading/GDPRWindowUI.h"

namespace Game {

class LoadingScript : public sq::Component {
    SQ_COMPONENT(LoadingScript, "Game.Scripts.Loading.LoadingScript")
public:
    static constexpr float gdpr_delay = 0.7f;
    static constexpr float step_delay = 0.05f;

    sq::Ref<ZUV::Utility::GDPRWindowUI> GdprWindowUi;

    static inline bool InitBeforeGDPRAlreadyComplete = false;
    static inline bool InitAfterGDPRAlreadyComplete = false;

    void Start() override;
    void VisitFields(sq::FieldVisitor& v) override;

    // Answers through `done` (on the main thread): false once consent is stored, otherwise
    // the country lookup's answer.
    static void IsNeedShowGDPR(std::function<void(bool)> done);
    void ShowGdpr();
    void Init();
    void InitBeforeGDPR();
    void InitAfterGDPR();
    void Proceed();

    // Tests: a fresh process.
    static void ResetForTests() { InitBeforeGDPRAlreadyComplete = InitAfterGDPRAlreadyComplete = false; }

private:
    sq::Coroutine StartRoutine();
    sq::Coroutine AfterGDPRRoutine();
};

}  // namespace Game
