/*
 * Relays one bus event to a settable callback, subscribing on enable and unsubscribing on disable.
 */
#include "story/view/StoryEditorListenerManager.h"

#include "story/bus/EStoryEvent.h"
#include "story/view/StoryForward.h"

namespace Qolibs {

void StoryEditorListenerManager::EventCall(int storyId, int id) { StoryForward::Call(luaCallAction, storyId, id); }

void StoryEditorListenerManager::OnEnable() {
    mUnsubscribe = StoryForward::Subscribe(EStory::EStoryEvent::playDialogsEvent(), engine::Weak<StoryEditorListenerManager>(this),
                                           &StoryEditorListenerManager::EventCall);
}

void StoryEditorListenerManager::OnDisable() {
    // The remover is empty before the first enable, and calling an empty std::function throws;
    // resetting it afterwards makes a repeated disable do nothing.
    if (mUnsubscribe) mUnsubscribe();
    mUnsubscribe = nullptr;
}

}  // namespace Qolibs
