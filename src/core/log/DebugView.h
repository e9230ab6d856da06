#pragma once
// The in-game debug console: log lines kept per level in capped lists, and a console window
// (DebugPanel, on the inactive child "DebugPanel") that draws them. The launch installs it on the
// launch object; nothing feeds it or opens it by itself, its operations wait for a caller.
#include <deque>
#include <map>
#include <string>

#include "core/log/LogLevel.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class DebugPanel;

class DebugView : public engine::MonoBehaviour {
public:
    struct Log {
        std::string Message;
        std::string StackTrace;
        LogLevel Type = LogLevel::All;
        std::string TimeStr;  // local "HH:mm:ss:ffff" when the line was added
    };

    // Keeps the first live instance; a second one is refused with an error line.
    static void SetupInstance(DebugView* instance);
    // Logs the "not setup" error and returns nullptr when there is none.
    static DebugView* GetInstance();
    // Whether a live instance is set up, without the error line.
    static bool IsSetup();

    void AddLog(const std::string& message, const std::string& stackTrace, LogLevel level);
    // Shaped as an engine log listener: the engine's type is mapped to a level first.
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
    void OnUnresolvedExceptionHandler(const std::string& sender, const std::string& exceptionObject);

    // nullptr when no line of that level was added since the last clear.
    const std::deque<Log>* GetLogLst(LogLevel level) const;
    void ClearLog();

    bool Visible() const { return mVisible; }
    // Only ever clears the flag, whatever it is given: nothing in the client opens the console.
    void SetVisible(bool visible);

    // The console window, made at start; nullptr before.
    DebugPanel* Panel() const { return mPanel; }

    bool MBeAutoPop = true;

protected:
    void Start() override;

private:
    void Append(LogLevel list, const Log& line, int cap);

    // Kept for a console that opens by key or by shaking; this client reads neither.
    char mToggleKey = '`';
    bool mShakeToOpen = true;
    float mShakeAcceleration = 3.0f;

    bool mCheckLogCount = true;
    int mAllMaxLogs = 1000;
    int mMaxLogs = 500;
    std::map<LogLevel, std::deque<Log>> mLogsDic;
    DebugPanel* mPanel = nullptr;
    bool mVisible = false;
};

}  // namespace Qolibs
