#pragma once
// The language subscriptions one image component made. Each Follow adds one more (the scripts may
// ask twice and then hear a change twice); Drop removes every one it made, so that nothing is
// left listening for a component that is gone. Main thread only.
#include <functional>
#include <vector>

#include "core/launch/LanguageMgr.h"

namespace Qolibs {

class LanguageFollower {
public:
    void Follow(std::function<void()> onChange);
    void Drop();
    ~LanguageFollower() { Drop(); }

private:
    std::vector<LanguageMgr::ListenerHandle> mHandles;
};

}  // namespace Qolibs
