#pragma once
// The story event bus: the one channel through which the story player tells the rest of the
// client what it does. Fourteen process-wide events; subscribing returns a token that removes
// exactly that handler. A raise calls the subscribers present when it begins, in subscription
// order; changes made during a raise count from the next one. Main thread only (asserted).
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "story/data/DialogPage.h"

namespace EStory {

class EStoryEvent {
public:
    using SeqParagraph = engine::Event<int, int>;                    // seqID, paragraghID
    using Seq = engine::Event<int>;                                  // seqID
    using Section = engine::Event<const DialogPagePtr&>;             // sectionData
    using PlotStart = engine::Event<int, const std::string&, int>;   // eventType, audioPath, cycle
    using PlotEnd = engine::Event<int, const std::string&>;          // eventType, audioPath
    using Animation = engine::Event<int, const std::string&>;        // characterPos, animationClipName
    using ListEvent = engine::Event<const std::vector<std::string>&>;  // dataParams

    static SeqParagraph& playDialogsEvent();
    static SeqParagraph& dialogModeWillBePlayed();
    static SeqParagraph& dialogModeFinished();
    static Seq& plotSectionWillBePlayed();
    static Seq& plotSectionFinished();
    static SeqParagraph& clickedTheSkipButton_LuaCall();
    static Section& plotSectionPlayPrepare();
    static Section& plotSectionReadyToPlay();
    static PlotStart& plotEventWillBePlayed();
    static PlotEnd& plotEventFinished();
    static Animation& animationWillBePlayed();
    static Animation& animationFinished();
    static ListEvent& listEventWillBePlayed();
    static ListEvent& listEventFinished();
};

}  // namespace EStory
