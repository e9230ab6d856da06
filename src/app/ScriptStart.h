#pragma once
// Whether the launch's Lua start (run "Main", then call its "main") succeeded, for the client's
// exit status. The launch makes that start inside a callback the client hands it: the finish of
// the start-up consistency checks, or the Confirm of the alert a failed start opens. The client
// wraps those callbacks with Watch, and the launch's step 7, shown as the start begins, marks an
// attempt inside them. The last attempt decides. Main thread only.
#include <functional>
#include <string>

namespace qoclient {

class ScriptStart {
public:
    // The launch shows step 7: an attempt begins.
    static void Begin();
    // `action`, watched: an attempt begun inside it that throws has failed with the error's first
    // line (and the error goes on to the launch, which reports it); one that returns has started
    // the scripts when they define a function "main" (the launch calls it only if it exists).
    static std::function<void()> Watch(std::function<void()> action);
    // Empty while no attempt failed or once a later one succeeded; else why the last one failed.
    static const std::string& Failure();
};

}  // namespace qoclient
