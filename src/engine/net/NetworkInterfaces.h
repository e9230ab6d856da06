#pragma once
// The machine's network interfaces as the system lists them: name, hardware address and unicast
// addresses, in the system's order.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct InterfaceAddress {
    bool ipv6 = false;
    std::string text;  // numeric form, as inet_ntop writes it
};

struct NetworkInterface {
    std::string name;
    std::string hardwareAddress;  // upper-case hexadecimal without separators; empty when none
    bool up = false;
    bool loopback = false;
    std::vector<InterfaceAddress> addresses;
};

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class NetworkInterfaces {
public:
    static std::vector<NetworkInterface> List();
    static bool SupportsIPv6();
    // Through a local area network when a non-loopback interface is up with an address, unless
    // an override is set.
    static NetworkReachability Reachability();
    // Tests: pins the answer of Reachability; nullopt returns to the real interfaces.
    static void OverrideReachability(std::optional<NetworkReachability> reachability);
};

}  // namespace engine
