/*
 * Checks which scene offers have scenes to show in, which scenes the interstitial offer refuses,
 * and its reply when no ad is ready.
 */
#include "game/loading/GameSceneOffers.h"

#include <gtest/gtest.h>

namespace {

using ZUV::SceneManagement::OfferReply;

TEST(GameSceneOffers, OnlyTheInterstitialOfferHasScenesAndItSkipsTheRatingAndInitialScenes) {
    Game::InterstitialAdsOffer inter;
    Game::PremiumInterAdOffer premium;
    Game::SleeplessSceneOffer sleepless;
    EXPECT_FALSE(inter.IsEmpty());
    EXPECT_TRUE(premium.IsEmpty());
    EXPECT_TRUE(sleepless.IsEmpty());
    EXPECT_FALSE(inter.CanBeShown("RateMeScene"));
    EXPECT_FALSE(inter.CanBeShown("InitScene"));
    // Passing the scene filter is not enough to show an ad: Map is accepted here and still skipped
    // below.
    EXPECT_TRUE(inter.CanBeShown("Map"));
    EXPECT_EQ(inter.TryShow("Map", "LoadingScene"), OfferReply::Skipped) << "no interstitial is ready";
}

}  // namespace
