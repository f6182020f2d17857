#pragma once
// Touches the localization components so content can name them, and registers the
// start-up hook that initializes localization after the first scene.
namespace ZUV::Localization {
void RegisterLocalizationTypes();
void RegisterLocalizationHooks();
}  // namespace ZUV::Localization
