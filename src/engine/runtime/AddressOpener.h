#pragma once
// Opens web addresses with the system's default handler. Every request is recorded (tests read
// them); when an opener program exists on the machine it runs with the address as its one
// argument, never through a shell, so no address can become a command.
#include <string>
#include <vector>

namespace engine {

class AddressOpener {
public:
    static void Open(const std::string& address);
    static std::vector<std::string> Requests();
    static void ClearRequests();
};

}  // namespace engine
