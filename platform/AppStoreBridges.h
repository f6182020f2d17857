#pragma once
// The device's in-app review and update flows. This desktop build has neither, so the review
// flow fails at once (callers fall back to the store page) and the update check skips at once.
// Tests script other answers: a completed review, an update that loads in steps, a failure.
//   AppReviewBridge::launch(listener);   // listener.onFailed() here
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sq::platform {

class AppReviewListener {
public:
    virtual ~AppReviewListener() = default;
    virtual void onComplete() = 0;
    virtual void onFailed() = 0;
};

class AppUpdateListener {
public:
    virtual ~AppUpdateListener() = default;
    virtual void onSkippedAppUpdate() = 0;
    virtual void onBeginLoadAppUpdate(int64_t totalBytes) = 0;
    virtual void onLoadProgressAppUpdated(int64_t loadedBytes) = 0;
};

class AppReviewBridge {
public:
    enum class Outcome { Failed, Completed, Throws };
    static void launch(const std::shared_ptr<AppReviewListener>& listener) {
        if (outcome() == Outcome::Throws) throw std::runtime_error("no review flow on this device");
        if (outcome() == Outcome::Completed)
            listener->onComplete();
        else
            listener->onFailed();
    }
    static Outcome& outcome() {
        static Outcome o = Outcome::Failed;
        return o;
    }
};

class AppUpdateBridge {
public:
    // A scripted update: its total size, then the loaded sizes; empty steps and no total: skip.
    struct Script {
        bool throws = false;
        bool begins = false;
        int64_t totalBytes = 0;
        std::vector<int64_t> loaded;
        bool skipAtEnd = true;
    };
    static void check(const std::shared_ptr<AppUpdateListener>& listener) {
        const Script& s = script();
        if (s.throws) throw std::runtime_error("no update service on this device");
        if (!s.begins) return listener->onSkippedAppUpdate();
        listener->onBeginLoadAppUpdate(s.totalBytes);
        for (int64_t b : s.loaded)
            listener->onLoadProgressAppUpdated(b);
        if (s.skipAtEnd) listener->onSkippedAppUpdate();
    }
    static Script& script() {
        static Script s;
        return s;
    }
};

}  // namespace sq::platform
