#pragma once
// Conditions are queried, not pushed: whatever changes game state that a condition may read
// calls UpdateCondition(), and every listener then asks the conditions it cares about.
//   _conditionUpdated = ConditionManager::OnConditionUpdated().Connect([this] { UpdateVisibility(); });
#include "engine/core/Event.h"

namespace Conditions {

class ConditionManager {
public:
    static sq::Event<>& OnConditionUpdated() {
        static sq::Event<> e;
        return e;
    }
    // Listeners run synchronously, in subscription order.
    static void UpdateCondition() {
        if (OnConditionUpdated().ListenerCount() > 0) OnConditionUpdated().Invoke();
    }
};

}  // namespace Conditions
