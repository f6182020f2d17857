#pragma once
// The version check of the store services: no check runs on this device, so no update is
// ever offered.
#include <string>

#include "engine/core/Event.h"

namespace ZUV::AppStore {

class CheckVersionModule {
public:
    static sq::Event<std::string>& OnVersionChecked() {
        static sq::Event<std::string> e;
        return e;
    }
    static bool IsAvailableUpdateApp() { return false; }
};

}  // namespace ZUV::AppStore
