/*
 * Wraps an engine operation so that a scene transition can wait for it. The constructor settles
 * whether there is anything to wait for, GetEnumerator polls the operation once per frame, and
 * OnComplete attaches a callback or calls it at once.
 */
#include "framework/loading/LoadableAsyncOperation.h"

#include <stdexcept>

#include "framework/scenes/SceneLoaderBase.h"

namespace ZUV::SceneManagement {

LoadableAsyncOperation::LoadableAsyncOperation(std::shared_ptr<sq::AsyncOperation> op)
    : operation(std::move(op)) {
    // The identifier comes from the operation's address, so two wrappers of one operation share
    // it. A null operation starts out disposed, with an empty identifier.
    if (operation)
        hashCode = std::to_string(std::hash<const void*>{}(operation.get()));
    else
        disposed = true;
}

sq::Coroutine LoadableAsyncOperation::GetEnumerator() {
    // Keeps the object alive while the coroutine is suspended.
    auto self = shared_from_this();
    started = true;
    while (!disposed && operation && !operation->isDone())
        co_await sq::NextFrame;
}

LoadableAsyncOperation* LoadableAsyncOperation::OnComplete(
    std::function<void(sq::AsyncOperation*)> onComplete) {
    if (!onComplete) throw std::invalid_argument("Value cannot be null. (Parameter 'onComplete')");
    // The callback runs inside this call and gets null when there is no operation; after Dispose
    // it may get one that is still running.
    if (disposed || !operation) {
        onComplete(operation.get());
        return this;
    }
    operation->OnCompleted([onComplete](sq::AsyncOperation& op) { onComplete(&op); });
    return this;
}

LoadableAsyncOperation* LoadableAsyncOperation::LoadForNextScene() {
    SceneLoaderBase::AddLoadable(shared_from_this());
    return this;
}

std::shared_ptr<LoadableAsyncOperation> LoadableExtensions::OnComplete(
    std::shared_ptr<sq::AsyncOperation> operation, std::function<void(sq::AsyncOperation*)> callback) {
    auto l = std::make_shared<LoadableAsyncOperation>(std::move(operation));
    l->OnComplete(std::move(callback));
    return l;
}

}  // namespace ZUV::SceneManagement
