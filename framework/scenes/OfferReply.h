#pragma once
// An offer's answer when a transition asks it whether it acts between two scenes.
#include <cstdint>

namespace ZUV::SceneManagement {

enum class OfferReply : uint8_t {
    Skipped = 0,      // the offer does nothing
    ShownNoAds = 1,   // the offer redirected the transition to its own scene
    ShowWithAds = 2,  // a full-screen ad is up; the transition waits for it to close
};

}  // namespace ZUV::SceneManagement
