#pragma once
// The persistent game loading manager ("~LoadingManager"), made by a start-up hook before the
// first scene: it fixes the frame rate, logs the device folders, brings an older save up to
// date and binds map switching, the inventory and the upgrades to the loaded state.
#include "engine/core/Component.h"

namespace Game {

class LoadingManager : public sq::Component {
    SQ_COMPONENT(LoadingManager, "Game.Scripts.Loading.LoadingManager")
public:
    static constexpr int target_frame_rate = 60;

    // Start-up hook of the stage before the first scene.
    static void Initialization();
    static LoadingManager* Instance() { return instance_.Get(); }
    static int TargetFrameRate() { return frameRate_; }

    bool initizlized = false;

    void Awake() override;
    void OnDestroy() override;
    void Load();

private:
    static inline sq::Ref<LoadingManager> instance_;
    static inline int frameRate_ = 0;
};

// The start-up hook table: every hook whose service exists, by stage. Idempotent.
void RegisterStartupHooks();

}  // namespace Game
