// The registration table of the debug menu's sections: every module's contribution is
// listed here by hand, so what the menu shows is what this file says.
#include <memory>
#include <utility>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/AudioController.h"
#include "framework/core/ZUVDebug.h"
#include "framework/core/ZUVSettings.h"
#include "framework/debug/CanvasConstructor.h"
#include "framework/debug/HiddenMenuAdsExtension.h"
#include "framework/debug/HiddenMenuExtension.h"

namespace ZUV::Debug {

namespace {

// Toggles whose call at creation only shows the state.
CanvasConstructor::ToggleChanged OnChange(void (*apply)(bool)) {
    // The first call is dropped and later ones reach apply. The flag lives in a shared_ptr because
    // copies of a std::function would otherwise each carry their own and could swallow a real
    // change. Being a plain function pointer, apply accepts only lambdas without captures.
    return [apply, first = std::make_shared<bool>(true)](sq::Toggle*, bool on) {
        if (std::exchange(*first, false)) return;
        apply(on);
    };
}

void AddDebugZUV(sq::RectTransform* row) {
    CanvasConstructor::AddToggle(row, ZUVDebugExtensions::debug_toggle_label,
                                 ZUVDebugExtensions::DebugToggleIsOn(),
                                 OnChange(&ZUVDebugExtensions::SetDebugToggle));
}

// Lives at namespace scope, so the toggle shows the last choice when the menu is opened again; it
// is not saved and starts as false in each run.
inline bool unlockedProgress = false;
void AddUnlockProgress(sq::RectTransform* row) {
    CanvasConstructor::AddToggle(row, "Unlock progress", unlockedProgress,
                                 OnChange([](bool on) { unlockedProgress = on; }));
}

// Remembers what this toggle last set, as the state is not read back from AudioController.
inline bool musicEnabled = true;
void AddEnableMusic(sq::RectTransform* row) {
    CanvasConstructor::AddToggle(row, "Enable Music", musicEnabled, OnChange([](bool on) {
                                     musicEnabled = on;
                                     AudioController::EnableMusic(on);
                                 }));
}

void AddDebugAds(sq::RectTransform* row) {
    // The initial state is read from ZUVDebugExtensions each time the row is built, so no local
    // copy is needed here.
    CanvasConstructor::AddToggle(
        row, "Debug Ads", ZUVDebugExtensions::IsEnabled(ZUVDebug::ADS),
        OnChange([](bool on) { ZUVDebugExtensions::SetEnabled(ZUVDebug::ADS, on); }));
}

}  // namespace

void RegisterHiddenMenuExtensions() {
    using K = HiddenMenuExtension;
    // Priority 1 puts this toggle ahead of the three with priority 0, which then follow in the
    // order listed, so moving a line moves its control.
    HiddenMenuExtensions::Add(
        {K::Utility, 1, "ZUV.ZUVDebugExtensions.AddDebugToggleToHiddenMenu", ControlOp(&AddDebugZUV)});
    HiddenMenuExtensions::Add(
        {K::Utility, 0, "ZUV.ZUVSettings.AddUnlockProgressToggle", ControlOp(&AddUnlockProgress)});
    HiddenMenuExtensions::Add(
        {K::Utility, 0, "ZUV.Audio.AudioController.AddMusicToggle", ControlOp(&AddEnableMusic)});
    HiddenMenuExtensions::Add(
        {K::Utility, 0, "ZUV.ADS.AdsManager.AddDebugAdsToggle", ControlOp(&AddDebugAds)});
    // The wrapper type picks the variant alternative and has to fit the kind: BuildInfoOp for
    // BuildInfo, ControlOp for Utility, BlockOp for GUIBlock, ClosedOp for OnClosed.
    HiddenMenuExtensions::Add({K::BuildInfo, 1, "ZUV.Debug.HiddenMenuAdsExtension.AddAdsInfo",
                               BuildInfoOp(&HiddenMenuAdsExtension::AddAdsInfo)});
    HiddenMenuExtensions::Add({K::GUIBlock, 0, "ZUV.Debug.HiddenMenuAdsExtension.AddAdsBlock",
                               BlockOp(&HiddenMenuAdsExtension::AddAdsBlock)});
    HiddenMenuExtensions::Add({K::OnClosed, 0, "ZUV.Debug.HiddenMenuAdsExtension.OnMenuClosed",
                               ClosedOp(&HiddenMenuAdsExtension::OnMenuClosed)});
}

}  // namespace ZUV::Debug
