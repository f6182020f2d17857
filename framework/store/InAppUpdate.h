#pragma once
// The start-up update check the scene loader waits for. The device's update flow answers
// through a listener; until it skips or finishes, the loadable is not done.
//   InAppUpdate::Init();   // a start-up hook before the first scene
#include <cstdint>
#include <memory>
#include <string>

#include "framework/scenes/ILoadable.h"
#include "platform/DevicePlatform.h"

namespace ZUV::AppStore {

class InAppUpdateLoadable : public SceneManagement::ILoadable,
                            public std::enable_shared_from_this<InAppUpdateLoadable> {
public:
    bool isUpdateInProgress = true;
    std::string progressString = "...";
    sq::platform::DevicePlatform platform;
    int64_t totalBytes = 0;
    float progress_ = 0;

    explicit InAppUpdateLoadable(sq::platform::DevicePlatform p) : platform(p) {}

    std::string identifier() const override { return "Update application version"; }
    bool isDone() const override { return !isUpdateInProgress; }
    float progress() const override { return progress_; }
    std::string GetProgressBytesString() const override { return progressString; }
    sq::Coroutine GetEnumerator() override;
    // Ends the wait of a running check.
    void Dispose() override { isUpdateInProgress = false; }

    // The listener's calls.
    void OnSkipped() { isUpdateInProgress = false; }
    void OnBegin(int64_t total);
    // A total of 0 (unknown) leaves the progress where it is instead of dividing by it.
    void OnProgress(int64_t loaded);

private:
    void Check();
};

class InAppUpdate {
public:
    static void Init();
};

}  // namespace ZUV::AppStore
