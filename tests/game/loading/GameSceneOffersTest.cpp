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
    EXPECT_TRUE(inter.CanBeShown("Map"));
    EXPECT_EQ(inter.TryShow("Map", "LoadingScene"), OfferReply::Skipped) << "no interstitial is ready";
}

}  // namespace

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/loading/GoToSceneButton.h"

namespace {

TEST(GoToSceneButton, TheSafeTargetWinsOverTheSceneAndTheResetClearsTheScreenSuffix) {
    sq::Engine::Reset();
    ZUV::SceneManagement::SceneLoaderBase::ResetForTests();
    auto* button = sq::GameObject::Create("Button")->AddComponent<Game::GoToSceneButton>();
    button->target = Game::Scenes::RateMeScene;
    EXPECT_EQ(button->TargetName(), "RateMeScene");
    button->safeTarget = "Map";
    EXPECT_EQ(button->TargetName(), "Map");

    ZUV::AnalyticsManager::game_mode = 3;
    sq::PointerEventData click;
    button->Click(click);
    EXPECT_EQ(ZUV::AnalyticsManager::game_mode, 3) << "kept without the reset option";
    button->resetGameMode = true;
    button->Click(click);
    EXPECT_EQ(ZUV::AnalyticsManager::game_mode, 0);
    EXPECT_EQ(ZUV::SceneManagement::SceneLoaderBase::GetTargetSceneName(), "Map");
    ZUV::SceneManagement::SceneLoaderBase::ResetForTests();
    sq::Engine::Reset();
}

}  // namespace
