#pragma once
// Work that a scene change waits for. Equal identifiers are the same work. GetEnumerator
// answers the routine that does it (the loader runs it during the next transition).
#include <string>

#include "engine/core/Routine.h"

namespace ZUV::SceneManagement {

class ILoadable {
public:
    virtual ~ILoadable() = default;
    virtual std::string identifier() const = 0;
    virtual bool isDone() const = 0;
    virtual float progress() const = 0;
    // Empty for no byte display.
    virtual std::string GetProgressBytesString() const = 0;
    virtual sq::Coroutine GetEnumerator() = 0;
    virtual void Dispose() = 0;
};

}  // namespace ZUV::SceneManagement
