/*
 * A macro defines one accessor per event, and each accessor owns its event as a function-local
 * static. The event is therefore built on first use, whichever code asks first, and later calls
 * get the same object.
 */
#include "story/bus/EStoryEvent.h"

#include <cassert>

#include "engine/runtime/MainThread.h"

namespace EStory {
namespace {
// The check is an assert, so builds with NDEBUG skip it and just return the event.
template <class E>
E& OnMain(E& event) {
    assert(engine::MainThread::IsMainThread());
    return event;
}
}  // namespace

// The return type is qualified because it stands before the class scope opens; inside the body the
// plain alias name resolves.
#define QO_STORY_EVENT(Type, name)  \
    EStoryEvent::Type& EStoryEvent::name() { \
        static Type event;          \
        return OnMain(event);       \
    }

QO_STORY_EVENT(SeqParagraph, playDialogsEvent)
QO_STORY_EVENT(SeqParagraph, dialogModeWillBePlayed)
QO_STORY_EVENT(SeqParagraph, dialogModeFinished)
QO_STORY_EVENT(Seq, plotSectionWillBePlayed)
QO_STORY_EVENT(Seq, plotSectionFinished)
QO_STORY_EVENT(SeqParagraph, clickedTheSkipButton_LuaCall)
QO_STORY_EVENT(Section, plotSectionPlayPrepare)
QO_STORY_EVENT(Section, plotSectionReadyToPlay)
QO_STORY_EVENT(PlotStart, plotEventWillBePlayed)
QO_STORY_EVENT(PlotEnd, plotEventFinished)
QO_STORY_EVENT(Animation, animationWillBePlayed)
QO_STORY_EVENT(Animation, animationFinished)
QO_STORY_EVENT(ListEvent, listEventWillBePlayed)
QO_STORY_EVENT(ListEvent, listEventFinished)

#undef QO_STORY_EVENT

}  // namespace EStory
