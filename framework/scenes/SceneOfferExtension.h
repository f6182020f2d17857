#pragma once
// Called by an offer when it has finished: the transition in progress goes on, or, when none
// runs any more (the offer's own scene was shown), the scene it interrupted is opened.
namespace ZUV::SceneManagement {

class ISceneOffer;

struct SceneOfferExtension {
    static void CompleteOffer(ISceneOffer* offer);
};

}  // namespace ZUV::SceneManagement
