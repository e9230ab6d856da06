/*
 * Stands in for three launch interfaces through one template, which passes itself to the
 * interface's Install when built and passes null when destroyed. A test declares a fake as a
 * local, sets the function members it cares about, then runs code that calls the interface; the
 * overrides hand those calls on through Forward. Destruction does not put back a provider that was
 * installed earlier, so fakes of one interface should not overlap in time.
 */
#pragma once
// Launch providers for tests. Each fake installs itself for its own life and sends every call to
// a function member the test may set; an unset member does nothing and answers "" (or an invalid
// table).
#include <functional>
#include <string>

#include "core/launch/ILaunchScreen.h"
#include "core/launch/IPlatformServices.h"
#include "core/launch/IUpdateChecks.h"

namespace qotest {

template <class Interface>
class FakeOf : public Interface {
public:
    FakeOf() { Interface::Install(this); }
    ~FakeOf() override { Interface::Install(nullptr); }
    // A copy would not install itself, yet its destructor would still pass null to Install while
    // the first fake is in use.
    FakeOf(const FakeOf&) = delete;
    FakeOf& operator=(const FakeOf&) = delete;

protected:
    // The result type is worked out from the call without making it, so an empty function is
    // harmless here and the arguments are forwarded for real just once, below. Both returns must
    // have this same type for the deduced return type to compile.
    template <class F, class... A>
    static auto Forward(const F& f, A&&... args) {
        using R = decltype(f(std::forward<A>(args)...));
        if (f) return f(std::forward<A>(args)...);
        // For a function returning void this is the valid expression void(), so the same body
        // serves calls with and without a result.
        return R();
    }
};

class FakePlatform final : public FakeOf<Qolibs::IPlatformServices> {
public:
    std::function<void(Qolibs::CLIENT_REPORT_STEP)> reportStep;
    std::function<void()> reportSplashLog;
    std::function<engine::LuaTable()> luaSdkTable;
    std::function<std::string()> notchInfo;
    std::function<std::string()> realMetrics;
    std::function<void(const std::string&)> copyText;
    std::function<std::string()> pasteText;
    std::function<std::string()> gameDeltaTime;
    // A plain pointer handed back as it is; the fake does not own it, so the test keeps the object
    // alive.
    ISDKInterface* channelSdk = nullptr;

    void InitSdk() override {}
    void AddSdkLoop() override {}
    engine::LuaTable LuaSdkTable() override { return Forward(luaSdkTable); }
    void ReportStep(Qolibs::CLIENT_REPORT_STEP step) override { Forward(reportStep, step); }
    void ReportSplashLog() override { Forward(reportSplashLog); }
    std::string AndroidNotchInfo() override { return Forward(notchInfo); }
    std::string AndroidRealMetrics() override { return Forward(realMetrics); }
    void CopyText(const std::string& text) override { Forward(copyText, text); }
    std::string PasteText() override { return Forward(pasteText); }
    std::string GameDeltaTime() override { return Forward(gameDeltaTime); }
    ISDKInterface* ChannelSdk() override { return channelSdk; }
};

class FakeScreen final : public FakeOf<Qolibs::ILaunchScreen> {
public:
    std::function<void(int, const std::string&)> showStep;
    std::function<void(const Qolibs::AlertRequest&)> openAlert;

    void InitSplash(engine::GameObject*) override {}
    void ShowStep(int index, const std::string& subStep) override { Forward(showStep, index, subStep); }
    void OpenAlert(const Qolibs::AlertRequest& request) override { Forward(openAlert, request); }
    void SetDebugVisible(bool) override {}
    void InstallManager(int, engine::GameObject*) override {}
};

class FakeUpdateChecks final : public FakeOf<Qolibs::IUpdateChecks> {
public:
    std::function<void(std::function<void()>)> checkStartUpMatchSign;

    void CheckAppUpdateSign() override {}
    void CheckCleanResSign() override {}
    // With the member unset, finish is dropped without being called, so a flow that waits for it
    // goes no further.
    void CheckStartUpMatchSign(std::function<void()> finish) override { Forward(checkStartUpMatchSign, std::move(finish)); }
    void SetRunUpdate(bool) override {}
};

}  // namespace qotest
