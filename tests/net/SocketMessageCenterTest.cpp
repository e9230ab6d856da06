// The dispatcher's per-frame step over a real Lua environment: order of events and messages,
// drops, a failing handler or action and the time budget.
#include "net/socket/SocketMessageCenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/script/LuaModule.h"
#include "engine/lua/LuaException.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "lauxlib.h"
#include "net/socket/Protocol.h"

namespace {

using Qolibs::SocketMessageCenter;

// Lua binding that moves the virtual clock forward by the given number of seconds. A handler calls
// it as advance(0.015) to spend the frame's budget without any real waiting.
int AdvanceClock(lua_State* L) {
    engine::MonotonicClock::Advance(luaL_checknumber(L, 1));
    return 0;
}

// The Lua bindings below are plain C functions with no captured state, so they reach the
// dispatcher through this pointer. A test sets it to its own center before a handler calls one of
// them, since each test creates a new center.
SocketMessageCenter* gChangingCenter = nullptr;

int ReplaceChainWithLate(lua_State* L) {
    // An empty function removes every handler of the id, not one particular handler.
    gChangingCenter->RemoveMessageHandler(5001, engine::LuaFunction{});
    lua_getglobal(L, "late");
    // The handle is taken from the top of the stack before the pop, and the pop leaves the stack
    // as the caller had it.
    gChangingCenter->AddMessageHandler(5001, engine::LuaFunction(engine::LuaHandle::FromStack(L, -1)));
    lua_pop(L, 1);
    return 0;
}

// Queues a message of body byte v as the receive thread would, from inside a handler.
int QueueFromHandler(lua_State* L) {
    Qolibs::ProtocolMessage message;
    message.mMessageID = 5001;
    // One byte is the whole body the 5001 template needs, and mDataLength has to agree with it.
    message.mDataBuffer = std::string(1, static_cast<char>(luaL_checkinteger(L, 1)));
    message.mDataLength = 1;
    gChangingCenter->EnqueueMessage(std::move(message));
    return 0;
}

// Queues a message from another thread, as the receive thread does under the connector's gate
// while a handler may be closing that connection; answers whether it got through in time.
int EnqueueFromAnotherThread(lua_State* L) {
    // The promise is shared because the wait below can give up first. The thread then still owns a
    // live promise to fulfil after this function has returned.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> enqueued = done->get_future();
    // Detached rather than joined: if the dispatching thread held the queue lock here, a join
    // would hang the test, while the timed wait below ends with false.
    std::thread([center = gChangingCenter, done] {
        center->EnqueueMessage(Qolibs::ProtocolMessage{});
        done->set_value();
    }).detach();
    lua_pushboolean(L, enqueued.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
    return 1;
}

// Gives each test a fresh Lua environment, one installed dispatcher and a clock that moves only by
// Advance. Handlers and actions leave their traces in the Lua table `seen`, which Seen() joins
// with commas, so one string comparison checks both what ran and in which order.
class SocketMessageCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        engine::MonotonicClock::UseVirtual(true);
        Qolibs::LuaModule::Instance().Init();
        env = Qolibs::LuaModule::Instance().Env();
        lua_register(env->State(), "advance", &AdvanceClock);
        env->DoString("seen = {}", "setup");
        // The template has one int8 field, v: a body of byte 7 reaches the handlers as msg.v == 7,
        // and an empty body as nil.
        Qolibs::Protocol::Ins().RegisterProtocol(kId, Table("return {5001, {'v', 'int8'}}"));
        center = engine::GameObject::Create("[LAUNCH]")->AddComponent<SocketMessageCenter>();
        // Makes this center the one that the static PostToInstalled and EnqueueToInstalled reach.
        SocketMessageCenter::SetupInstance(center);
    }
    void TearDown() override {
        // The dispatcher goes before the Lua environment closes, because it still holds Lua
        // functions as handlers.
        engine::Scene::DestroyAll();
        Qolibs::LuaModule::Instance().Close();
        engine::MonotonicClock::UseVirtual(false);
    }

    engine::LuaTable Table(const std::string& chunk) { return std::get<engine::LuaTable>(env->DoString(chunk, "t").at(0)); }
    // Builds a handler that runs `extra` and then notes name:value, or name:nil for a message that
    // could not be decoded. As `extra` comes first, an error raised there leaves no note, and
    // whatever it notes itself stands before the handler's own entry.
    engine::LuaFunction Handler(const std::string& name, const std::string& extra = "") {
        return std::get<engine::LuaFunction>(env->DoString(
            "return function(msg) " + extra + " seen[#seen + 1] = '" + name + ":' .. (msg and msg.v or 'nil') end",
            "handler").at(0));
    }
    void Queue(std::int32_t id, std::string body) {
        Qolibs::ProtocolMessage message;
        message.mMessageID = id;
        // The length is read before the body is moved from.
        message.mDataLength = static_cast<std::int32_t>(body.size());
        message.mDataBuffer = std::move(body);
        center->EnqueueMessage(std::move(message));
    }
    // Posts an action that notes `event`, as the connection posts its callbacks.
    void Post(const std::string& event) {
        center->PostExecOnceAction([this, event] { env->DoString("seen[#seen + 1] = '" + event + "'", "action"); });
    }
    std::string Seen() {
        return std::get<std::string>(env->DoString("return table.concat(seen, ',')", "seen").at(0));
    }

    static constexpr std::int32_t kId = 5001;
    engine::LuaEnv* env = nullptr;
    SocketMessageCenter* center = nullptr;
};

// Each message runs through its whole chain, in the order of registration, before the next one
// starts. Id 9999 has no handler and leaves no trace.
TEST_F(SocketMessageCenterTest, HandlersRunInOrderAfterThePostedActionAndUnhandledIdsAreDropped) {
    center->AddMessageHandler(kId, Handler("a"));
    center->AddMessageHandler(kId, Handler("b"));
    Post("connect");
    Queue(kId, std::string(1, '\x07'));
    Queue(9999, "ignored");
    Queue(kId, "");  // too short for its template: handlers get nil
    center->LateUpdate();
    EXPECT_EQ(Seen(), "connect,a:7,b:7,a:nil,b:nil");
}

// Whatever lands before one frame's dispatch, connection events and messages reach the scripts
// in the order the connection handed them on, and each exactly once. In `handedOn`, 'c' is a
// connect, 'd' a disconnect and a digit a message with that body byte.
TEST_F(SocketMessageCenterTest, EventsAndMessagesOfOneFrameRunInTheOrderTheyWereHandedOn) {
    struct Case {
        const char* what;
        const char* handedOn;
        const char* seen;
    };
    const Case cases[] = {
        {"the last message, then the drop", "1d", "h:1,disconnected"},
        {"a connect before its first message", "c1", "connected,h:1"},
        {"a whole connection", "c12d", "connected,h:1,h:2,disconnected"},
        {"a connect and its drop, nothing between", "cd", "connected,disconnected"},
        {"what a closed connection left, then its successor", "12dc3", "h:1,h:2,disconnected,connected,h:3"},
        {"a connection, a drop and a reconnect", "c1dc2d", "connected,h:1,disconnected,connected,h:2,disconnected"},
    };
    // One handler and one center serve all cases, so each case also relies on the one before it
    // having left nothing queued.
    center->AddMessageHandler(kId, Handler("h"));
    for (const Case& c : cases) {
        env->DoString("seen = {}", "reset");
        for (const char* step = c.handedOn; *step != '\0'; ++step) {
            if (*step == 'c') {
                Post("connected");
            } else if (*step == 'd') {
                Post("disconnected");
            } else {
                // The digit becomes the body byte itself: '2' gives byte 2, which the handler
                // notes as h:2.
                Queue(kId, std::string(1, static_cast<char>(*step - '0')));
            }
        }
        center->LateUpdate();
        EXPECT_EQ(Seen(), c.seen) << c.what;
        // A second frame with nothing new would repeat any entry that the first had run but not
        // taken out.
        center->LateUpdate();
        EXPECT_EQ(Seen(), c.seen) << c.what << ": nothing runs twice";
    }
}

// Messages 1 and 2 bring the clock to 0.03 s, past the budget, so message 3 and the disconnect
// stay queued. The next frame starts with a new budget: message 3 costs 0.015 s, which still
// leaves room for the disconnect.
TEST_F(SocketMessageCenterTest, ADisconnectWaitsBehindTheMessagesTheBudgetLeft) {
    center->AddMessageHandler(kId, Handler("h", "advance(0.015)"));
    for (char v = 1; v <= 3; ++v) Queue(kId, std::string(1, v));
    Post("disconnected");
    center->LateUpdate();
    EXPECT_EQ(Seen(), "h:1,h:2");
    center->LateUpdate();
    EXPECT_EQ(Seen(), "h:1,h:2,h:3,disconnected");
}

// The exception leaves LateUpdate in the middle of the drain. The failed action is already gone by
// then, while message 2 and the disconnect keep their order for the next frame.
TEST_F(SocketMessageCenterTest, AFailingActionConsumesOnlyItselfAndWhatFollowsKeepsItsPlace) {
    center->AddMessageHandler(kId, Handler("h"));
    Queue(kId, std::string(1, '\x01'));
    center->PostExecOnceAction([this] { env->DoString("error('callback failed')", "action"); });
    Queue(kId, std::string(1, '\x02'));
    Post("disconnected");
    EXPECT_THROW(center->LateUpdate(), engine::LuaException);
    EXPECT_EQ(Seen(), "h:1");
    center->LateUpdate();
    EXPECT_EQ(Seen(), "h:1,h:2,disconnected");
}

TEST_F(SocketMessageCenterTest, AFailingHandlerConsumesOnlyItsMessage) {
    center->AddMessageHandler(kId, Handler("h", "if msg and msg.v == 1 then error('handler failed') end"));
    Queue(kId, std::string(1, '\x01'));
    Queue(kId, std::string(1, '\x02'));
    // Taken before the drain, so that both the throwing frame and the normal one after it can be
    // checked for leftover stack entries.
    const int top = lua_gettop(env->State());
    EXPECT_THROW(center->LateUpdate(), engine::LuaException);
    EXPECT_EQ(lua_gettop(env->State()), top) << "the failed message's table leaves the stack";
    EXPECT_EQ(Seen(), "");
    center->LateUpdate();
    EXPECT_EQ(Seen(), "h:2");
    EXPECT_EQ(lua_gettop(env->State()), top);
}

// Message 3 still runs the chain it started with: a, then b, although b has already replaced both
// through change(). Only message 4 meets the new chain, so it is noted once, as late. The `true`
// comes from rawequal, which shows that a and b were given the very same table.
TEST_F(SocketMessageCenterTest, HandlersShareOneTableAndChangesToTheChainWaitForTheNextMessage) {
    env->DoString("function late(msg) seen[#seen + 1] = 'late' end", "late");
    center->AddMessageHandler(kId, Handler("a", "shared = msg"));
    // The second handler replaces the whole chain with a third while the message is dispatched.
    center->AddMessageHandler(kId, Handler("b", "seen[#seen + 1] = tostring(rawequal(shared, msg)) change()"));
    gChangingCenter = center;
    lua_register(env->State(), "change", &ReplaceChainWithLate);
    Queue(kId, std::string(1, '\x03'));
    Queue(kId, std::string(1, '\x04'));
    center->LateUpdate();
    EXPECT_EQ(Seen(), "a:3,true,b:3,late");
}

TEST_F(SocketMessageCenterTest, AHandlerRunsWithoutTheQueueLockHeld) {
    gChangingCenter = center;
    lua_register(env->State(), "enqueue", &EnqueueFromAnotherThread);
    // enqueue() runs inside the handler, so its answer is noted before h:1. A lock held during
    // dispatch would show up as "false,h:1" after the five-second wait.
    center->AddMessageHandler(kId, Handler("h", "seen[#seen + 1] = tostring(enqueue())"));
    Queue(kId, std::string(1, '\x01'));
    center->LateUpdate();
    EXPECT_EQ(Seen(), "true,h:1") << "the other thread waited for the drain";
    center->LateUpdate();  // the message queued meanwhile has no handler: dropped
    EXPECT_EQ(Seen(), "true,h:1");
}

TEST_F(SocketMessageCenterTest, OnlyTheInstalledDispatcherGetsWhatTheConnectionHandsOn) {
    SocketMessageCenter::PostToInstalled([this] { env->DoString("seen[#seen + 1] = 'posted'", "action"); });
    SocketMessageCenter::EnqueueToInstalled(Qolibs::ProtocolMessage{});
    // A default message has id 0. Registering after the message was queued is early enough,
    // because handlers are looked up at dispatch; with no template for id 0, the handler gets nil.
    center->AddMessageHandler(0, Handler("zero"));
    center->LateUpdate();
    EXPECT_EQ(Seen(), "posted,zero:nil");
    // Destroying the object also uninstalls the dispatcher, so the static calls below find no
    // target.
    engine::Object::DestroyImmediate(center->gameObject());
    EXPECT_EQ(SocketMessageCenter::Installed(), nullptr);
    SocketMessageCenter::EnqueueToInstalled(Qolibs::ProtocolMessage{});  // dropped, nothing to reach
    SocketMessageCenter::PostToInstalled([] { FAIL() << "no dispatcher runs it"; });
}

TEST_F(SocketMessageCenterTest, MessagesQueuedDuringADrainJoinItAndWhatTheBudgetLeavesKeepsItsPlace) {
    gChangingCenter = center;
    lua_register(env->State(), "queue", &QueueFromHandler);
    // Message 1 queues a 9 behind the waiting 2. Values from 3 up cost 0.015 s each, so the second
    // such message in a frame ends the drain.
    center->AddMessageHandler(kId, Handler("h", "if msg.v == 1 then queue(9) end if msg.v >= 3 then advance(0.015) end"));
    Queue(kId, std::string(1, '\x01'));
    Queue(kId, std::string(1, '\x02'));
    center->LateUpdate();
    EXPECT_EQ(Seen(), "h:1,h:2,h:9") << "a message queued by a handler is handled in the same drain";

    for (char v = 3; v <= 5; ++v) Queue(kId, std::string(1, v));
    center->AddMessageHandler(kId, Handler("g", "if msg.v == 3 then queue(8) end"));
    center->LateUpdate();
    // The 8 that g queued during message 3 stands behind 5. The budget is checked between
    // messages, not between handlers: h spends the last of it on message 4, yet g still gets that
    // message.
    EXPECT_EQ(Seen(), "h:1,h:2,h:9,h:3,g:3,h:4,g:4") << "0.03 s spent after the fourth";
    Queue(kId, std::string(1, '\x07'));
    // Left over are 5 and 8, with the new 7 behind them. The first frame spends its budget on 5
    // and 8, so 7 needs the second.
    center->LateUpdate();
    center->LateUpdate();
    EXPECT_EQ(Seen(), "h:1,h:2,h:9,h:3,g:3,h:4,g:4,h:5,g:5,h:8,g:8,h:7,g:7")
        << "the rest comes back before what arrived after it";
}

TEST_F(SocketMessageCenterTest, TheDrainStopsOnceTheBudgetIsSpent) {
    center->AddMessageHandler(kId, Handler("h", "advance(0.015)"));
    for (char v = 1; v <= 5; ++v) Queue(kId, std::string(1, v));
    center->LateUpdate();
    EXPECT_EQ(Seen(), "h:1,h:2") << "0.015 s is within 0.02 s, 0.03 s is not";
    center->LateUpdate();
    EXPECT_EQ(Seen(), "h:1,h:2,h:3,h:4");
    // Message 5 is still queued here. It finds no handler in the next frame and is dropped rather
    // than kept.
    center->ClearAllMessageHandlers();
    center->LateUpdate();
    EXPECT_EQ(Seen(), "h:1,h:2,h:3,h:4") << "after clearing, queued messages are dropped";
}

}  // namespace
