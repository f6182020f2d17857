#pragma once
// Touches the pause components so content can name them, and registers the pause
// manager's start-up hook.
namespace ZUV::Pause {
void RegisterPauseTypes();
void RegisterPauseHooks();
}  // namespace ZUV::Pause
