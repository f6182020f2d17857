#pragma once
// Something that may act between two scenes while a transition holds the screen dark. The
// loader asks the registered offers from the highest priority down; the first that acts
// decides how the transition goes on.
#include <string>
#include <vector>

#include "framework/scenes/OfferReply.h"

namespace ZUV::SceneManagement {

class ISceneOffer {
public:
    virtual ~ISceneOffer() = default;
    // An empty offer is never registered; an invalid one is removed when met.
    virtual bool IsEmpty() = 0;
    virtual bool IsValid() = 0;
    virtual int priority() = 0;
    virtual OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) = 0;
    virtual std::vector<std::string> ScenesList() = 0;
    // The offer's own scene, empty for none.
    virtual std::string OfferScene() = 0;
    // For log lines: the offer's kind.
    virtual std::string KindName() const = 0;
};

}  // namespace ZUV::SceneManagement
