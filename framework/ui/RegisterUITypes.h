#pragma once
// Touches the service-UI components so content can name them.
namespace ZUV::UI {
void RegisterUITypes();
}
