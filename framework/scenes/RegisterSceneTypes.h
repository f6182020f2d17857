#pragma once
namespace ZUV {
// Touches the scene-flow component types (fade, loading widgets, consent window) and
// registers the framework's start-up hooks of the scene flow.
void RegisterSceneTypes();
}  // namespace ZUV
