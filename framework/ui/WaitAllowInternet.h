#pragma once
// Holds a routine while there is no network, or only mobile data while the player chose
// WiFi only, showing the matching dialog above the fade:
//   co_await *NetworkReachabilityHandler::WaitAllowLoading();
// Reachability: 0 none, 1 mobile data, 2 WiFi or cable; it comes from the platform (tests
// replace it with NetworkReachabilityHandler::SetReachabilitySource).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace ZUV::UI {

class WarningPanel;

enum class NetworkReachability : uint8_t {
    NotReachable = 0,
    ViaCarrierDataNetwork = 1,
    ViaLocalAreaNetwork = 2
};

class WaitAllowInternet : public sq::CustomYieldInstruction {
public:
    static inline bool isUseWiFiOnly = false;

    std::function<bool()> IsStillWaitReachable;
    std::function<bool()> isDisplayDialog;
    bool dialogVisible = false;
    int currentReachability = 255;
    sq::Ref<WarningPanel> panel;

    WaitAllowInternet(std::function<bool()> stillWait = nullptr,
                      std::function<bool()> displayDialog = nullptr)
        : IsStillWaitReachable(std::move(stillWait)), isDisplayDialog(std::move(displayDialog)) {}
    ~WaitAllowInternet() override { HideDialog(); }
    bool keepWaiting() override;
    void HideDialog();

private:
    void ShowDialog(NetworkReachability reachability);
};

class NetworkReachabilityHandler {
public:
    static bool isUseWiFiOnly() { return WaitAllowInternet::isUseWiFiOnly; }
    static void SetUseWiFiOnly(bool on) { WaitAllowInternet::isUseWiFiOnly = on; }
    static std::unique_ptr<WaitAllowInternet> WaitAllowLoading() {
        return std::make_unique<WaitAllowInternet>();
    }
    static std::unique_ptr<WaitAllowInternet> WaitAllowLoading(std::function<bool()> IsStillWaitReachable,
                                                               std::function<bool()> isDisplayDialog) {
        return std::make_unique<WaitAllowInternet>(std::move(IsStillWaitReachable),
                                                   std::move(isDisplayDialog));
    }
    static std::string LangTextWaitNetworcConnection();

    static NetworkReachability internetReachability();
    static void SetReachabilitySource(std::function<NetworkReachability()> source);
};

}  // namespace ZUV::UI
