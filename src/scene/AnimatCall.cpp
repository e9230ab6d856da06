/*
 * Routes clip events by function name to stored callbacks. ReceiveAnimationEvent returns true for
 * its two names even when no callback is set, and false for other names.
 */
#include "scene/AnimatCall.h"

namespace Qolibs {

void AnimatCall::AddFrameEventCall(const std::string& key, TextCall action) { mFrameEventCallDic[key] = std::move(action); }

void AnimatCall::CallFrameEvent(const std::string& strParme) {
    const auto found = mFrameEventCallDic.find(strParme);
    // An unknown key or an empty callback is ignored.
    if (found == mFrameEventCallDic.end() || !found->second) return;
    const TextCall action = found->second;  // the callback may replace itself
    action(strParme);
}

void AnimatCall::CallSimpleFrameEvent(const std::string& strParme) {
    if (!SimpleFrameEventCall) return;
    // Called through a copy, as the callback may set a new one while it runs.
    const TextCall action = SimpleFrameEventCall;
    action(strParme);
}

bool AnimatCall::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "CallFrameEvent") {
        CallFrameEvent(event.stringParameter);
        return true;
    }
    if (event.functionName == "CallSimpleFrameEvent") {
        CallSimpleFrameEvent(event.stringParameter);
        return true;
    }
    return false;
}

}  // namespace Qolibs
