/*
 * Keeps a named, ordered list of shutdown steps that libraries fill at start-up and the quit runs
 * from front to back.
 */
#include "core/launch/QuitTeardown.h"

#include <algorithm>
#include <exception>

#include "core/runtime/ThreadMgr.h"
#include "engine/runtime/Debug.h"

namespace Qolibs {

QuitTeardown& QuitTeardown::Instance() {
    // Building the list inside the static's initialiser puts the thread runner first, whoever
    // calls Instance first.
    static QuitTeardown list = [] {
        QuitTeardown first;
        // Its tasks call into every library, so it stops before any of them.
        first.Register("thread runner", [] {
            // Existing may return null; then there is no runner to shut down.
            if (ThreadMgr* threads = ThreadMgr::Existing()) threads->Shutdown();
        });
        return first;
    }();
    return list;
}

void QuitTeardown::Register(std::string name, std::function<void()> step) {
    const auto same = std::find_if(mSteps.begin(), mSteps.end(), [&](const Step& s) { return s.name == name; });
    if (same != mSteps.end()) {
        same->action = std::move(step);
        return;
    }
    mSteps.push_back({std::move(name), std::move(step)});
}

void QuitTeardown::Run() const {
    for (const Step& step : mSteps) {
        try {
            step.action();
        } catch (const std::exception& error) {
            engine::Debug::LogError("QO_quit: stopping the " + step.name + " failed: " + error.what());
        }
    }
}

std::vector<std::string> QuitTeardown::Names() const {
    std::vector<std::string> names;
    for (const Step& step : mSteps) names.push_back(step.name);
    return names;
}

}  // namespace Qolibs
