#pragma once
// The ad, analytics and attribution types content names, and their start-up hooks.
namespace ZUV::ADS {
void RegisterAdsTypes();
}  // namespace ZUV::ADS
