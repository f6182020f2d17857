#pragma once
// Registers the audio module's component types so content can name them.
namespace sq {
void RegisterAudioTypes();
}  // namespace sq
