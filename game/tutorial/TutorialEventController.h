#pragma once
// The static "something may have made a sequence playable" signal. The tutorial controller
// answers by trying to start a sequence; content whose start conditions become true later
// raises it.
//   Tutorial::TutorialEventController::NotifyOnTutorialEvent();
#include "engine/core/Event.h"

namespace Tutorial {

class TutorialEventController {
public:
    static sq::Event<>& OnTutorialEvent() {
        static sq::Event<> e;
        return e;
    }
    static void NotifyOnTutorialEvent() {
        if (OnTutorialEvent().ListenerCount() > 0) OnTutorialEvent().Invoke();
    }
};

}  // namespace Tutorial
