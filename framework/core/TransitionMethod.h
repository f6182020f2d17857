#pragma once
// How the scene loader fades between scenes.
#include <cstdint>

namespace ZUV::SceneManagement {

enum class TransitionMethod : int32_t {
    Default = 0,
    Tween = 1,
    None = 2,
};

}  // namespace ZUV::SceneManagement
