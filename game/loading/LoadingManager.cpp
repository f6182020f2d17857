#include "game/loading/LoadingManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsServiceBridge.h"
#include "framework/analytics/AttributionProvider.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/core/AwakeStatic.h"
#include "framework/core/ZUVSettings.h"
#include "framework/localization/RegisterLocalizationTypes.h"
#include "framework/pause/RegisterPauseTypes.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/core/GameAnalytics.h"
#include "game/core/GameStateManager.h"
#include "game/core/SaveUpdater.h"
#include "game/core/SmallBannerLifecycle.h"
#include "game/economy/InventoryManager.h"
#include "game/loading/GameSceneOffers.h"
#include "game/loading/LoadingScript.h"
#include "game/loading/ServiceHooks.h"
#include "game/player/StatisticController.h"
#include "game/progression/MapSwitchManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "platform/DeviceFolders.h"

namespace Game {

void LoadingManager::Initialization() {
    sq::GameObject* object = sq::GameObject::Create("~LoadingManager");
    sq::Engine::DontDestroyOnLoad(object);
    instance_ = sq::Ref<LoadingManager>(object->AddComponent<LoadingManager>());
}

void LoadingManager::Awake() {
    frameRate_ = target_frame_rate;
    sq::Debug::Log("Application.persistentDataPath: " + sq::platform::DeviceFolders::PersistentDataPath());
    sq::Debug::Log("Application.temporaryCachePath: " + sq::platform::DeviceFolders::TemporaryCachePath());
    SaveManagerPackage::SaveUpdater::TryUpdateSave();
    Load();
    initizlized = true;
}

void LoadingManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void LoadingManager::Load() {
    MapManagerPackage::MapSwitchManager::Load();
    InventoryManager::Load();
    UpgradeManager::Load();
}

namespace {

// No video player exists on this device: a configured splash is reported and skipped.
void PlaySplashMovie() {
    const std::string& path = ZUV::ZUVSettings::settings().splash_video_path;
    if (!path.empty())
        sq::Debug::LogWarning("SplashMovie: no video player on this device; " + path + " is skipped");
}

// The audio gate hears the scene loader: a darkened screen releases the sounds, and plays are
// refused while a scene change is in progress.
void ConnectAudioToSceneChanges() {
    using ZUV::Audio::AudioControllerBase;
    using ZUV::SceneManagement::SceneLoaderBase;
    SceneLoaderBase::OnScreenObscured() += ZUV::Utility::Action(&AudioControllerBase::OnSceneTransitionStart);
    static sq::ScopedConnection progress = SceneLoaderBase::OnLoadProgressChange().Connect(
        [](float percent) { AudioControllerBase::OnSceneLoadProgressChange(percent); });
    AudioControllerBase::SetSceneLoaderQuery(&SceneLoaderBase::IsLoadingLevel);
}

bool Has(ZUV::StartupStage stage, const std::string& name) {
    for (const std::string& n : ZUV::AwakeStatic::HookNames(stage))
        if (n == name) return true;
    return false;
}

}  // namespace

void RegisterStartupHooks() {
    using ZUV::AwakeStatic;
    using ZUV::StartupStage;
    RegisterSceneOffers();
    RegisterServiceHooks();
    if (Has(StartupStage::BeforeFirstScene, "LoadingManager.Initialization")) return;
    AwakeStatic::Register(StartupStage::BeforeFirstScene, "LoadingManager.Initialization",
                          &LoadingManager::Initialization);
    AwakeStatic::Register(StartupStage::BeforeFirstScene, "SplashMovie.Play", &PlaySplashMovie);
    // Localization from the build's resources: the texts and the clips the sounds are looked up in.
    ZUV::Localization::RegisterLocalizationHooks();
    ZUV::Pause::RegisterPauseHooks();
    AwakeStatic::Register(StartupStage::AfterFirstScene, "SceneLoaderBase.StaticAwake",
                          &ZUV::SceneManagement::SceneLoaderBase::StaticAwake);
    AwakeStatic::Register(StartupStage::AfterFirstScene, "AudioControllerBase.SceneGate",
                          &ConnectAudioToSceneChanges);
    // Once the first scene is up, play time is counted and the played time reaches analytics.
    AwakeStatic::Register(StartupStage::AfterFirstScene, "StatisticController.Activate", [] {
        StatisticController::Activate();
        GameAnalytics::Subscribe();
    });
    // Ads, banner rules, analytics and attribution: each its own hook, so a skipped one stops no other.
    AwakeStatic::Register(StartupStage::AfterFirstScene, "AdsManager.AwakeManager", [] {
        LoadingScript::PassConsentToAds();  // the network starts with the saved consent
        ZUV::ADS::AdsManager::AwakeManager();
    });
    AwakeStatic::Register(StartupStage::AfterFirstScene, "SmallBannerLifecycle.StaticAwake",
                          &ZUV::ADS::SmallBannerLifecycle::StaticAwake);
    AwakeStatic::Register(StartupStage::AfterFirstScene, "AnalyticsServiceBridge.Subscribe",
                          &ZUV::AnalyticsLog::AnalyticsServiceBridge::Subscribe);
    AwakeStatic::Register(StartupStage::AfterFirstScene, "AttributionProvider.Init",
                          &ZUV::Attribution::AttributionProvider::Init);
}

}  // namespace Game
