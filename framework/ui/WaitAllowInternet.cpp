/*
 * Keeps a routine waiting until the network is acceptable, and shows or hides a WarningPanel
 * meanwhile. keepWaiting is a poll: each call reads the reachability afresh, then ends the wait,
 * changes the dialog or leaves things as they are. The WiFi-only choice is static, so an answer
 * given in one dialog applies to every wait.
 */
#include "framework/ui/WaitAllowInternet.h"

#include "framework/ui/WarningPanel.h"
#include "platform/NetworkReachability.h"

namespace ZUV::UI {
namespace {
std::function<NetworkReachability()>& Source() {
    // A function-local static is built on first use, so a source may be set even during static
    // initialisation.
    static std::function<NetworkReachability()> source;
    return source;
}
}  // namespace

NetworkReachability NetworkReachabilityHandler::internetReachability() {
    // An empty source means the platform is asked. That path never yields ViaCarrierDataNetwork,
    // so the mobile data dialog needs a source that does.
    if (Source()) return Source()();
    // The platform tells reachable or not; a reachable desktop is on its cable or WiFi.
    return sq::platform::NetworkReachability::IsReachable() ? NetworkReachability::ViaLocalAreaNetwork
                                                            : NetworkReachability::NotReachable;
}

void NetworkReachabilityHandler::SetReachabilitySource(std::function<NetworkReachability()> source) {
    Source() = std::move(source);
}

std::string NetworkReachabilityHandler::LangTextWaitNetworcConnection() {
    return WarningPanel::Text("waiting_network");
}

bool WaitAllowInternet::keepWaiting() {
    NetworkReachability r = NetworkReachabilityHandler::internetReachability();
    if (r == NetworkReachability::ViaLocalAreaNetwork ||
        (r == NetworkReachability::ViaCarrierDataNetwork && !isUseWiFiOnly)) {
        HideDialog();
        return false;
    }
    // The caller's condition can end the wait without a usable network, so a finished wait does
    // not prove there is one.
    if (IsStillWaitReachable && !IsStillWaitReachable()) {
        HideDialog();
        return false;
    }
    // A change of state only drops the old dialog; the new one waits for a later poll. The initial
    // 255 matches no state, so the first blocked poll always stops here and a one-poll dropout
    // shows nothing.
    if (int(r) != currentReachability) {
        currentReachability = int(r);
        HideDialog();
        return true;
    }
    if (isDisplayDialog && !isDisplayDialog()) {
        HideDialog();
        return true;
    }
    // The flag stays set when the player closes the panel, so it does not reopen until HideDialog
    // clears the flag.
    if (dialogVisible) return true;
    ShowDialog(r);
    return true;
}

void WaitAllowInternet::ShowDialog(NetworkReachability r) {
    dialogVisible = true;
    WarningPanel* p = nullptr;
    if (r == NetworkReachability::ViaCarrierDataNetwork) {
        p = WarningPanel::Show(true)
                ->SetMessage(WarningPanel::Text("mobile_data"))
                ->SetToggle(WarningPanel::Text("wifi_only"), nullptr, true);
        // The handler looks the panel up through a Ref, because the panel may be gone when it
        // runs.
        sq::Ref<WarningPanel> self(p);
        p->OnAccept([self] {
            bool on = true;
            if (WarningPanel* w = self.Get(); w && w->TryGetToggleValue(on)) isUseWiFiOnly = on;
        });
        // Clearing the choice makes mobile data acceptable, so the next poll on it ends the wait.
        p->OnCancel([] { isUseWiFiOnly = false; });
    } else {
        p = WarningPanel::Show(true)
                ->SetMessage(NetworkReachabilityHandler::LangTextWaitNetworcConnection())
                ->SetEndlessProgress();
    }
    panel = sq::Ref<WarningPanel>(p);
}

void WaitAllowInternet::HideDialog() {
    // The destructor also comes here, so an abandoned wait takes its dialog along.
    if (WarningPanel* p = panel.Get()) p->HideMessage();
    panel.Reset();
    dialogVisible = false;
}

}  // namespace ZUV::UI
