#pragma once

namespace Qolibs {

// A manager that needs one step per frame; registered with LoopBehaviour.
class ILoopIns {
public:
    virtual ~ILoopIns() = default;
    // dt: this frame's scaled frame time in seconds.
    virtual void Tick(float dt) = 0;
};

}  // namespace Qolibs
