#pragma once
// Forwards the story bus's playDialogsEvent to a script callback while enabled. Placed by
// content; main thread only.
#include <functional>

#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class StoryEditorListenerManager final : public engine::MonoBehaviour {
public:
    using Call = std::function<void(int, int)>;

    Call luaCallAction;

    void SetLuaCallAction(Call call) { luaCallAction = std::move(call); }
    void EventCall(int storyId, int id);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void()> mUnsubscribe;
};

}  // namespace Qolibs
