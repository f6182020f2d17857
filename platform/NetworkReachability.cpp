/*
 * Answers from one atomic override first and, when that is unset, from a fresh walk over the
 * system's interface list. Nothing is cached, so an interface that goes down shows in the next
 * call.
 */
#include "platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace sq::platform {

namespace {
// -1: detect, 0: off, 1: on; read from SDK callbacks on other threads too.
std::atomic<int> g_override{-1};
}  // namespace

bool NetworkReachability::IsReachable() {
    // A single load serves both tests below, so a concurrent SetOverride cannot change the value
    // between them.
    const int o = g_override.load();
    return o < 0 ? AnyInterfaceUp() : o == 1;
}

void NetworkReachability::SetOverride(std::optional<bool> reachable) {
    g_override = reachable ? int(*reachable) : -1;
}

std::optional<bool> NetworkReachability::Override() {
    const int o = g_override.load();
    if (o < 0) return std::nullopt;
    return o == 1;
}

bool NetworkReachability::AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // The walk stops at the first match and moves a copy, because freeifaddrs needs the head.
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace sq::platform
