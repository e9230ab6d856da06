#pragma once
// The clip-event receiver of plain animated objects that carry no AnimatCtrl: clip events named
// "CallFrameEvent" reach the callback stored under exactly the event's text, and events named
// "CallSimpleFrameEvent" reach the one simple callback. Main thread only.
#include <functional>
#include <map>
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class AnimatCall : public engine::MonoBehaviour, public engine::AnimationEventReceiver {
public:
    using TextCall = std::function<void(const std::string&)>;

    // Stores or replaces the callback of the key.
    void AddFrameEventCall(const std::string& key, TextCall action);
    void CallFrameEvent(const std::string& strParme);
    void SetSimpleFrameEventCall(TextCall action) { SimpleFrameEventCall = std::move(action); }
    void CallSimpleFrameEvent(const std::string& strParme);

    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

    std::map<std::string, TextCall> mFrameEventCallDic;
    TextCall SimpleFrameEventCall;
};

}  // namespace Qolibs
