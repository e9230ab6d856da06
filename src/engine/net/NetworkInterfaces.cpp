/*
 * Folds the linked list of getifaddrs, which has an item for each address of an interface, into
 * one NetworkInterface per name. List does this afresh on each call and keeps nothing between
 * calls. Reachability walks the result of List unless an override is set, and that override is the
 * one piece of shared state.
 */
#include "engine/net/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

// The flags come from the first item with a given name; later items only find that entry again.
// The returned reference holds until the next push_back into the list.
NetworkInterface& Entry(std::vector<NetworkInterface>& list, const ifaddrs& item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const NetworkInterface& e) { return e.name == item.ifa_name; });
    if (it != list.end()) return *it;
    NetworkInterface entry;
    entry.name = item.ifa_name;
    entry.up = (item.ifa_flags & IFF_UP) != 0;
    entry.loopback = (item.ifa_flags & IFF_LOOPBACK) != 0;
    list.push_back(std::move(entry));
    return list.back();
}

std::string HardwareAddress(const sockaddr_ll& link) {
    std::string text;
    // Two hexadecimal digits and the terminating zero: the bytes 0x0A and 0x1B give "0A1B".
    char digits[3];
    for (int i = 0; i < link.sll_halen && i < 8; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", link.sll_addr[i]);
        text += digits;
    }
    return text;
}

}  // namespace

std::vector<NetworkInterface> NetworkInterfaces::List() {
    std::vector<NetworkInterface> list;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return list;
    for (const ifaddrs* item = all; item != nullptr; item = item->ifa_next) {
        NetworkInterface& entry = Entry(list, *item);
        // Checked after Entry, so an interface without an address is still listed.
        if (item->ifa_addr == nullptr) continue;
        char text[INET6_ADDRSTRLEN] = {};
        switch (item->ifa_addr->sa_family) {
            case AF_PACKET:
                entry.hardwareAddress = HardwareAddress(*reinterpret_cast<const sockaddr_ll*>(item->ifa_addr));
                break;
            case AF_INET:
                inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(item->ifa_addr)->sin_addr, text, sizeof text);
                entry.addresses.push_back({false, text});
                break;
            case AF_INET6:
                inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(item->ifa_addr)->sin6_addr, text, sizeof text);
                entry.addresses.push_back({true, text});
                break;
            default:
                break;
        }
    }
    freeifaddrs(all);
    return list;
}

bool NetworkInterfaces::SupportsIPv6() {
    const int probe = socket(AF_INET6, SOCK_DGRAM, 0);
    if (probe < 0) return false;
    close(probe);
    return true;
}

namespace {
// One value holds both whether an override is set and which, so a reader on another thread never
// sees half a change.
std::atomic<int> gReachabilityOverride{-1};
}

void NetworkInterfaces::OverrideReachability(std::optional<NetworkReachability> reachability) {
    gReachabilityOverride = reachability ? static_cast<int>(*reachability) : -1;
}

NetworkReachability NetworkInterfaces::Reachability() {
    // NotReachable is 0 and counts as pinned; only -1 goes on to the interfaces.
    if (const int pinned = gReachabilityOverride; pinned >= 0) return static_cast<NetworkReachability>(pinned);
    for (const NetworkInterface& entry : List()) {
        if (entry.up && !entry.loopback && !entry.addresses.empty()) return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

}  // namespace engine
