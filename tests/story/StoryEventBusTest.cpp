// The story event bus: a raise reaches the subscribers present when it begins, in subscription
// order; subscribing or removing during a raise counts from the next one; a removed handler hears
// nothing more; a raise without subscribers does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/bus/EStoryEvent.h"

namespace {
using EStory::EStoryEvent;

TEST(StoryEventBusTest, ARaiseCallsTheSubscribersPresentWhenItBegins) {
    auto& event = EStoryEvent::dialogModeFinished();
    std::vector<std::string> heard;
    EStoryEvent::SeqParagraph::Token second = 0;
    EStoryEvent::SeqParagraph::Token late = 0;
    const auto first = event.Subscribe([&](int seq, int paragraph) {
        heard.push_back("first " + std::to_string(seq) + " " + std::to_string(paragraph));
        event.Unsubscribe(second);
        if (late == 0) late = event.Subscribe([&](int, int) { heard.push_back("late"); });
    });
    second = event.Subscribe([&](int, int) { heard.push_back("second"); });
    event.Invoke(1011, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1011 0", "second"}));
    heard.clear();
    event.Invoke(1011, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1011 1", "late"}));
    event.Unsubscribe(first);
    event.Unsubscribe(late);
    heard.clear();
    event.Invoke(1011, 2);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(event.Empty());
    EStoryEvent::plotSectionReadyToPlay().Invoke(nullptr);
    EStoryEvent::animationFinished().Invoke(-1, "");
}

}  // namespace
