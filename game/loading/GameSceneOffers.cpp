/*
 * Hands the scene loader one factory per offer kind, each making a new shared offer object when
 * called.
 */
#include "game/loading/GameSceneOffers.h"

#include "framework/scenes/SceneLoaderBase.h"

namespace Game {

void RegisterSceneOffers() {
    using ZUV::SceneManagement::SceneLoaderBase;
    // The key repeats the string the class returns from KindName; rename both together, here and
    // below.
    SceneLoaderBase::RegisterOfferKind("InterstitialAdsOffer",
                                       [] { return std::make_shared<InterstitialAdsOffer>(); });
    SceneLoaderBase::RegisterOfferKind("PremiumInterAdOffer",
                                       [] { return std::make_shared<PremiumInterAdOffer>(); });
    SceneLoaderBase::RegisterOfferKind("SleeplessSceneOffer",
                                       [] { return std::make_shared<SleeplessSceneOffer>(); });
}

}  // namespace Game
