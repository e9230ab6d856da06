/*
 * Switches the monotonic clock to virtual time when QOCLIENT_CLOCK_STEP holds a positive number,
 * and creates an object whose component advances it at each update.
 */
#include "app/VirtualClockStep.h"

#include <cstdlib>
#include <string>

#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace qoclient {
namespace {

class ClockStepper final : public engine::MonoBehaviour {
public:
    double step = 0;

protected:
    void Update() override { engine::MonotonicClock::Advance(step); }
};

}  // namespace

void StartVirtualClockStep() {
    const char* value = std::getenv("QOCLIENT_CLOCK_STEP");
    if (value == nullptr || *value == '\0') return;
    const double step = std::atof(value);
    // atof gives 0 for text that is not a number, so "abc" and "-1" both end here with the clock
    // unchanged.
    if (step <= 0) {
        engine::Debug::LogWarning(std::string("QOCLIENT_CLOCK_STEP: expected seconds above 0, got ") + value);
        return;
    }
    engine::MonotonicClock::UseVirtual(true);
    engine::GameObject* host = engine::GameObject::Create("[QOCLIENT_CLOCK_STEP]");
    // A scene load would otherwise destroy the stepper and leave the virtual clock standing still.
    engine::Object::DontDestroyOnLoad(host);
    host->AddComponent<ClockStepper>()->step = step;
}

}  // namespace qoclient
