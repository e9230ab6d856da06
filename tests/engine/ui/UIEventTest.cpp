// UI events from C++ and from scripts: order, removal by token and by function identity, and
// listeners that change the event while it runs.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/lua/LuaUIEvent.h"
#include "engine/ui/lua/wrap_ui_events.h"

namespace engine {
namespace {

// Traced: the first Invoke reaches both listeners in the order they were added, giving a1x then
// b1x. Dropping the first token leaves the other listener in place, so the second Invoke adds b2y
// alone.
TEST(UIEventTest, ListenersRunInOrderWithTheArgumentsAndLeaveByToken) {
    UIEvent<int, std::string> event;
    std::vector<std::string> calls;
    // Appended, not added: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary string.
    const auto first = event.AddListener(
        [&](int n, std::string s) { calls.push_back(std::string("a").append(std::to_string(n)).append(s)); });
    event.AddListener(
        [&](int n, std::string s) { calls.push_back(std::string("b").append(std::to_string(n)).append(s)); });
    event.Invoke(1, "x");
    event.RemoveListener(first);
    event.Invoke(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "b2y"}));
    event.RemoveAllListeners();
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST(UIEventTest, ChangesDuringInvokeTakeEffectSafely) {
    UIEvent<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads it only when
    // it runs; by then the second AddListener has stored the real token here.
    UIEvent<>::Token second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);                          // not yet run: it must not run
        event.AddListener([&] { calls.push_back("added"); });  // waits for the next round
    });
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // The first listener repeats both changes: it removes a token that is already gone, which must
    // do nothing, and adds another listener that again waits. So "added" appears once here, from
    // the round before.
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(UIEventTest, AListenerMayDestroyTheEventItRunsIn) {
    // On the heap because the first listener deletes it. The test must not delete it again or
    // touch it after Invoke, so the check reads only the local count.
    auto* event = new UIEvent<>;
    int runs = 0;
    event->AddListener([&] {
        ++runs;
        delete event;
    });
    event->AddListener([&] { ++runs; });  // its entry outlives the event for this round
    event->Invoke();
    EXPECT_EQ(runs, 2);
}

// Traced: the first Invoke logs a,b,a, as a function added twice runs twice. Removing a takes out
// both of its entries, while a new function and nil match none, so the second logs b. The third
// finds no listeners, and the typed event adds 7true.
TEST(UIEventTest, ScriptsAddRemoveByIdentityAndInvoke) {
    RegisterUIEventLua();
    // An event with arguments needs its own registration; the name given here is the one the
    // script calls to construct it.
    RegisterLuaUIEvent<int, bool>("Engine.UIEventIntBool");
    LuaEnv env;
    const LuaArgs results = env.DoString(R"(
        local log = {}
        local e = Engine.UIEvent()
        local a = function() log[#log + 1] = "a" end
        local b = function() log[#log + 1] = "b" end
        e:AddListener(a)
        e:AddListener(b)
        e:AddListener(a)
        e:Invoke()
        e:RemoveListener(a)
        e:RemoveListener(function() end)
        e:RemoveListener(nil)
        e:Invoke()
        e:RemoveAllListeners()
        e:Invoke()
        local typed = Engine.UIEventIntBool()
        typed:AddListener(function(n, flag) log[#log + 1] = tostring(n) .. tostring(flag) end)
        typed:Invoke(7, true)
        return table.concat(log, ",")
    )",
                                         "ui events");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(std::get<std::string>(results[0]), "a,b,a,b,7true");
}

// Both failures are caught by pcall inside the script, so DoString itself returns normally. The
// message is searched as plain text, not compared whole, because Lua's error puts the position in
// front of it.
TEST(UIEventTest, ScriptErrorsReachTheScriptThatInvoked) {
    RegisterUIEventLua();
    LuaEnv env;
    const LuaArgs results = env.DoString(R"(
        local e = Engine.UIEvent()
        local ok, added = pcall(e.AddListener, e, nil)
        e:AddListener(function() error("listener broke") end)
        local invoked, message = pcall(e.Invoke, e)
        return ok, invoked, string.find(message, "listener broke", 1, true) ~= nil
    )",
                                         "ui event errors");
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(std::get<bool>(results[0]), false);
    EXPECT_EQ(std::get<bool>(results[1]), false);
    EXPECT_EQ(std::get<bool>(results[2]), true);
}

// Hands the scripts whatever event `current` points at, as a widget's property would.
struct EventSource {
    static inline UIEvent<>* current = nullptr;
};

TEST(UIEventTest, AHandleToAGoneEventNeverReadsAsLiveAgain) {
    RegisterUIEventLua();
    static std::once_flag once;
    // The registry outlives a single run of this test, so the class is registered once per process
    // even when the test is repeated.
    std::call_once(once, [] {
        LuaRegistry::Instance().Class<EventSource>("Test.EventSource").StaticFunction("Current", [] {
            return EventSource::current;
        });
    });
    // The second event is made in the very storage of the first, as an allocator may do.
    alignas(UIEvent<>) std::byte storage[sizeof(UIEvent<>)];
    EventSource::current = new (storage) UIEvent<>;
    LuaEnv env;
    // A global, so the handle is still there for the later chunk; a local would end with this one.
    env.DoString("held = Test.EventSource.Current() held:AddListener(function() end)", "hold");
    EXPECT_EQ(EventSource::current->listenerCount(), 1);
    // Placement new calls for explicit destructor calls. The next event gets the same address, so
    // comparing addresses could not tell the old handle from a fresh one.
    EventSource::current->~UIEvent();
    EventSource::current = new (storage) UIEvent<>;
    const LuaArgs stale = env.DoString("return pcall(held.AddListener, held, function() end)", "stale");
    ASSERT_EQ(stale.size(), 2u);
    EXPECT_EQ(std::get<bool>(stale[0]), false) << "the old handle is dead";
    EXPECT_EQ(EventSource::current->listenerCount(), 0) << "nothing reached the new event";
    env.DoString("Test.EventSource.Current():AddListener(function() end)", "fresh");
    EXPECT_EQ(EventSource::current->listenerCount(), 1) << "a fresh handle reaches the new event";
    // Destroyed while the Lua environment still exists, since the event holds a script's function
    // as its listener.
    EventSource::current->~UIEvent();
    EventSource::current = nullptr;
}

}  // namespace
}  // namespace engine
