#pragma once
// The slot of one launch interface: the library that provides the interface installs its one
// instance at start-up, and the launch reads the slot when it needs the service. An empty slot
// means this build has no such provider; the first read of it logs which one is missing, once,
// and the caller skips what needs it. Slots are written at start-up, before other threads run.
#include <string_view>

namespace Qolibs {

// Logs that the named provider is missing, the first time for that name only. Any thread.
void ReportMissingProvider(std::string_view name);
// Forgets which providers were reported, so a test sees a first report again.
void ForgetMissingProviders();

// Interface derives from LaunchProvider<Interface> and names itself in `kProvider`.
template <class Interface>
class LaunchProvider {
public:
    // nullptr, reported once, when nothing is installed.
    static Interface* Installed() {
        if (Slot() == nullptr) ReportMissingProvider(Interface::kProvider);
        return Slot();
    }
    static void Install(Interface* provider) { Slot() = provider; }

protected:
    ~LaunchProvider() = default;

private:
    static Interface*& Slot() {
        static Interface* slot = nullptr;
        return slot;
    }
};

}  // namespace Qolibs
