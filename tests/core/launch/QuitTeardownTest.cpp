// The quit list: its steps run in the order they were registered, each once per run, and a step
// that fails does not keep the later ones from stopping and joining their threads.
#include "core/launch/QuitTeardown.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../LogCapture.h"
#include "core/runtime/ThreadMgr.h"

namespace {

using Qolibs::QuitTeardown;
using Names = std::vector<std::string>;

TEST(QuitTeardownTest, StepsRunInRegistrationOrderAndARegistrationAgainKeepsItsPlace) {
    QuitTeardown quit;
    Names ran;
    for (const char* name : {"pools", "downloads", "socket"}) {
        // The loop's name is captured by value because the action runs after the loop ends; the
        // pointer stays valid since it points at a string literal.
        quit.Register(name, [&ran, name] { ran.emplace_back(name); });
    }
    // The name is the key: registering "downloads" a second time replaces its action but leaves it
    // in the middle slot, so the run gives "downloads again" between "pools" and "socket".
    quit.Register("downloads", [&ran] { ran.emplace_back("downloads again"); });
    EXPECT_EQ(quit.Names(), (Names{"pools", "downloads", "socket"}));
    quit.Run();
    EXPECT_EQ(ran, (Names{"pools", "downloads again", "socket"}));
    quit.Run();
    // Running does not use the list up: three steps over two runs leave six names in ran.
    EXPECT_EQ(ran.size(), 6u) << "each run runs every step once";
}

TEST(QuitTeardownTest, AFailingStepIsLoggedByNameAndTheLaterStepsStillJoinTheirThreads) {
    qotest::LogCapture logs;
    std::atomic<bool> stop{false};
    std::thread worker([&stop] {
        while (!stop) std::this_thread::yield();
    });
    QuitTeardown quit;
    Names ran;
    quit.Register("zip flow", [] { throw std::runtime_error("disk gone"); });
    quit.Register("connection", [&] {
        // The flag must be set before the join, because the worker spins until it sees it and the
        // join would otherwise block forever.
        stop = true;
        worker.join();
        ran.emplace_back("connection");
    });
    quit.Run();
    EXPECT_EQ(ran, Names{"connection"});
    // If the throwing step had cut the run short, the worker would still be joinable here, and
    // destroying a joinable std::thread ends the process.
    EXPECT_FALSE(worker.joinable());
    EXPECT_EQ(logs.Count(engine::LogType::Error, "QO_quit: stopping the zip flow failed: disk gone"), 1);
}

TEST(QuitTeardownTest, TheClientsListStopsTheThreadRunnerFirstAndCreatesNone) {
    EXPECT_EQ(QuitTeardown::Instance().Names().front(), "thread runner");
    // The check on the order above does not depend on a runner; the one below does, since it can
    // prove nothing once a runner exists.
    if (Qolibs::ThreadMgr::Existing() != nullptr) GTEST_SKIP() << "an earlier test of this process made the runner";
    QuitTeardown::Instance().Run();
    EXPECT_EQ(Qolibs::ThreadMgr::Existing(), nullptr) << "quit creates no runner that did not run";
}

}  // namespace
