/*
 * Adapts a shared engine operation to ILoadable, delegating completion and progress to it and
 * adding a flag that ends the wait early.
 */
#pragma once
// An engine asynchronous operation as a loadable: done as soon as the operation is.
//   LoadableExtensions::OnComplete(SceneManager::LoadSceneAsync("Map"), [](AsyncOperation&) {...});
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "framework/scenes/ILoadable.h"

namespace ZUV::SceneManagement {

// GetEnumerator and LoadForNextScene call shared_from_this, which throws std::bad_weak_ptr unless
// a shared_ptr already owns the object, so create it with make_shared.
class LoadableAsyncOperation : public ILoadable, public std::enable_shared_from_this<LoadableAsyncOperation> {
public:
    explicit LoadableAsyncOperation(std::shared_ptr<sq::AsyncOperation> operation);

    std::shared_ptr<sq::AsyncOperation> operation;
    // Ends the wait without stopping the operation itself.
    bool disposed = false;
    bool started = false;
    std::string hashCode;

    std::string identifier() const override { return hashCode; }
    bool isDone() const override { return disposed || !operation || operation->isDone(); }
    // Without an operation this reads as complete, in line with isDone. After Dispose it still
    // reports the operation's own progress.
    float progress() const override { return operation ? operation->progress() : 1.0f; }
    std::string GetProgressBytesString() const override { return {}; }
    sq::Coroutine GetEnumerator() override;
    void Dispose() override { disposed = true; }
    // Resumes following the operation; with a null one isDone stays true regardless.
    void Reset() { disposed = false; }

    // Throws std::invalid_argument naming "onComplete" for an empty callback.
    LoadableAsyncOperation* OnComplete(std::function<void(sq::AsyncOperation*)> onComplete);
    LoadableAsyncOperation* LoadForNextScene();
};

// Wraps and attaches in one step, returning the wrapper so that it can also be queued.
struct LoadableExtensions {
    static std::shared_ptr<LoadableAsyncOperation> OnComplete(
        std::shared_ptr<sq::AsyncOperation> operation, std::function<void(sq::AsyncOperation*)> callback);
};

}  // namespace ZUV::SceneManagement
