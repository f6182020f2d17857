#pragma once
// The routine that runs the loader's waiting loadables one after the other, publishing the
// progress (moving toward its target at most 1.0 per second) and a byte counter message.
// Each loadable runs at most once per run of this routine, so one that fails cannot hold the
// transition in a loop.
#include <memory>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace sq {
class GameObject;
}

namespace ZUV::SceneManagement {

class ILoadable;

class LoadResources {
public:
    LoadResources();
    float load_percent = 0;
    float done_percent = 0;
    std::string loading_message;
    bool continueLoad = true;

    sq::Coroutine Run();

    // The byte counter shown on screen, for tests; empty when hidden.
    static const std::string& ServiceMessageText();

private:
    sq::Coroutine RunOne(std::shared_ptr<ILoadable> loadable, size_t count);
    void ShowMessage(const std::string& bytes);
    std::set<const ILoadable*> attempted_;
};

}  // namespace ZUV::SceneManagement
