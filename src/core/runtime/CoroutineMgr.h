#pragma once
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/scene/Weak.h"

namespace engine {
class GameObject;
}

namespace Qolibs {

class CoroutineBehaviour;

// Runs routines over several frames on the launch object, for code that is not a component.
class CoroutineMgr {
public:
    static CoroutineMgr& Instance();

    void Init(engine::GameObject* host);
    // Without a host (before Init) nothing starts: logs an error and returns an empty handle.
    engine::RoutineHandle StartCoroutine(engine::Routine routine);
    void StopCoroutine(const engine::RoutineHandle& routine);
    void StopAllCoroutines();

private:
    engine::Weak<CoroutineBehaviour> mMain;
};

}  // namespace Qolibs
