#pragma once
// The start-up hook after the first scene: localization from the build's resources, with
// no language chosen yet (detection picks it). Switched off with the other framework hooks;
// with asset-pack storage enabled nothing initializes localization here.
namespace ZUV::Localization {

class InitLocalization {
public:
    static void Init();
};

}  // namespace ZUV::Localization
