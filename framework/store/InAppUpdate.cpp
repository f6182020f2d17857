/*
 * Makes the scene loader wait for the device's update check. Init hands the loader a loadable
 * whose coroutine starts the check and then yields frame by frame until isUpdateInProgress is
 * cleared. Meanwhile the bridge's listener passes sizes and progress on to the loadable.
 */
#include "framework/store/InAppUpdate.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "engine/core/Routine.h"
#include "framework/core/ZUVDebug.h"
#include "framework/loading/LoadableObject.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "platform/AppStoreBridges.h"

namespace ZUV::AppStore {

namespace {

// Holds the loadable weakly, so a bridge that keeps the listener does not keep the loadable alive,
// and calls arriving after its end are dropped.
class UpdateListener : public sq::platform::AppUpdateListener {
public:
    explicit UpdateListener(std::weak_ptr<InAppUpdateLoadable> target) : target_(std::move(target)) {}
    void onSkippedAppUpdate() override {
        if (auto t = target_.lock()) t->OnSkipped();
    }
    void onBeginLoadAppUpdate(int64_t totalBytes) override {
        if (auto t = target_.lock()) t->OnBegin(totalBytes);
    }
    void onLoadProgressAppUpdated(int64_t loadedBytes) override {
        if (auto t = target_.lock()) t->OnProgress(loadedBytes);
    }

private:
    std::weak_ptr<InAppUpdateLoadable> target_;
};

}  // namespace

void InAppUpdateLoadable::OnBegin(int64_t total) {
    // A negative total becomes 0, which OnProgress treats as unknown.
    totalBytes = std::max<int64_t>(total, 0);
    progress_ = 0;
}

void InAppUpdateLoadable::OnProgress(int64_t loaded) {
    if (totalBytes <= 0) return;
    // 30 of 120 bytes gives 0.25; a count above the total stays at 1.
    progress_ = std::clamp(float(double(loaded) / double(totalBytes)), 0.0f, 1.0f);
    progressString = SceneManagement::LoadableObject::BytesToString(double(loaded), double(totalBytes));
}

void InAppUpdateLoadable::Check() {
    try {
        sq::platform::AppUpdateBridge::check(std::make_shared<UpdateListener>(weak_from_this()));
    } catch (const std::exception& e) {
        ZUVDebugExtensions::Exception(ZUVDebug::SceneLoader, "Check app version", e);
        // Without this a failed check would leave WaitForUpdate looping until someone disposes the
        // loadable.
        isUpdateInProgress = false;
    }
}

namespace {
// The routine owns the loadable, so dropping it from the loader's list mid-wait is safe.
sq::Coroutine WaitForUpdate(std::shared_ptr<InAppUpdateLoadable> self, std::function<void()> check) {
    check();
    while (self->isUpdateInProgress)
        co_await sq::NextFrame;
}
}  // namespace

sq::Coroutine InAppUpdateLoadable::GetEnumerator() {
    // shared_from_this needs an object already owned by a shared_ptr, as Init creates it. The
    // lambda can hold a bare this because the coroutine's self parameter keeps the object alive.
    return WaitForUpdate(shared_from_this(), [this] { Check(); });
}

void InAppUpdate::Init() {
    SceneManagement::SceneLoaderBase::AddLoadable(
        std::make_shared<InAppUpdateLoadable>(sq::platform::Device::Platform()));
}

}  // namespace ZUV::AppStore
