/*
 * Sorts a listener's exception by rethrowing it: a nested exception is replaced by its cause, and
 * other types are logged as they are.
 */
#include "framework/core/SafeEvent.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/core/CatchedException.h"

namespace ZUV::Utility::detail {

void ReportListenerFailure(std::exception_ptr failure, bool clearing) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::nested_exception& wrapped) {
        // A wrapper: report its cause; a wrapper without cause only says so.
        if (std::exception_ptr cause = wrapped.nested_ptr()) {
            CatchedException::Log("SafeEvent", cause);
        } else {
            // The cause is null when the wrapper was created while no exception was being handled,
            // so the wrapper's own message is logged instead.
            sq::Debug::Log(std::string(clearing ? "SafeEvent TargetInvocationException: "
                                                : "SafeEvent remove with TargetInvocationException: ") +
                           ExceptionMessage(failure));
        }
    } catch (...) {
        CatchedException::Log("SafeEvent", failure);
    }
}

}  // namespace ZUV::Utility::detail
