#pragma once
// Registers the audio module's component types so content can name them.
namespace ZUV::Audio {
void RegisterAudioTypes();
}  // namespace ZUV::Audio
