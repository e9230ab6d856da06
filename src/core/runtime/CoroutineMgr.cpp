/*
 * Passes routines on to a component that Init adds to the host object and that is held through a
 * weak reference. While that reference yields null, a start logs an error and both stop calls do
 * nothing.
 */
#include "core/runtime/CoroutineMgr.h"

#include "core/runtime/CoroutineBehaviour.h"
#include "core/log/Debuger.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

CoroutineMgr& CoroutineMgr::Instance() {
    static CoroutineMgr instance;
    return instance;
}

void CoroutineMgr::Init(engine::GameObject* host) {
    // Each further Init adds another component and points later calls at the newest one.
    mMain = engine::Weak<CoroutineBehaviour>(host->AddComponent<CoroutineBehaviour>());
}

engine::RoutineHandle CoroutineMgr::StartCoroutine(engine::Routine routine) {
    CoroutineBehaviour* main = mMain.get();
    if (main == nullptr) {
        Debuger::Error("CoroutineMgr instance is not setup ! please setup first !");
        return {};
    }
    return main->StartCoroutine(std::move(routine));
}

void CoroutineMgr::StopCoroutine(const engine::RoutineHandle& routine) {
    if (CoroutineBehaviour* main = mMain.get()) main->StopCoroutine(routine);
}

void CoroutineMgr::StopAllCoroutines() {
    if (CoroutineBehaviour* main = mMain.get()) main->StopAllCoroutines();
}

}  // namespace Qolibs
