#pragma once
// Whether the device may reach the internet: some interface other than loopback is up and has
// an address. Tests and the --network option fix the answer.
#include <optional>

namespace sq::platform {

class NetworkReachability {
public:
    static bool IsReachable();
    // nullopt: look at the interfaces again.
    static void SetOverride(std::optional<bool> reachable);
    static std::optional<bool> Override();
    // The interface check itself, without the override.
    static bool AnyInterfaceUp();
};

}  // namespace sq::platform
