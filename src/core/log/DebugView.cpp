/*
 * Keeps the console's log lines and records the one view that serves as the console. AddLog stamps
 * a line with the time and files it under its own level and under All, each list with its own cap.
 * GetLogLst lends the panel a pointer to a stored list rather than a copy.
 */
#include "core/log/DebugView.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/log/DebugPanel.h"
#include "core/log/Debuger.h"
#include "engine/runtime/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"

namespace Qolibs {
namespace {

// The reference is weak, so once the recorded view is destroyed, SetupInstance accepts a new one.
engine::Weak<DebugView>& Recorded() {
    static engine::Weak<DebugView> instance;
    return instance;
}

// Local time to the ten-thousandth of a second.
std::string LocalTimeStr() {
    const auto now = engine::WallClock::Now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[24];
    // 123456 microseconds print as 1234. Adding a million before the second modulo keeps the
    // fraction non-negative for clock values before the epoch.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%04d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>((micros % 1000000 + 1000000) % 1000000 / 100));
    return text;
}

// Engine types other than the three named become Info, so Debug and Trace lines arise only from
// direct AddLog calls.
LogLevel LevelOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Exception: return LogLevel::Error;
        case engine::LogType::Warning: return LogLevel::Warning;
        default: return LogLevel::Info;
    }
}

}  // namespace

void DebugView::SetupInstance(DebugView* instance) {
    if (Recorded()) {
        Debuger::Error("ins is setup already !");
        return;
    }
    Recorded() = instance;
}

bool DebugView::IsSetup() { return static_cast<bool>(Recorded()); }

DebugView* DebugView::GetInstance() {
    DebugView* instance = Recorded().get();
    if (instance == nullptr) Debuger::Error("DebugView instance is not setup ! please setup first !");
    return instance;
}

void DebugView::Start() {
    engine::GameObject* child = engine::GameObject::Create("DebugPanel");
    // The parent is set before the component is added because DebugPanel::Awake looks for its view
    // on the parent.
    child->transform().SetParent(&transform());
    mPanel = child->AddComponent<DebugPanel>();
    child->SetActive(false);
}

void DebugView::Append(LogLevel list, const Log& line, int cap) {
    // The first line of a level creates its list and is pushed at once, so a list found by
    // GetLogLst is never empty.
    std::deque<Log>& lines = mLogsDic[list];
    // The check runs before the append, so a capped list holds one line more than its cap.
    if (mCheckLogCount && static_cast<int>(lines.size()) > cap) lines.pop_front();
    lines.push_back(line);
}

void DebugView::AddLog(const std::string& message, const std::string& stackTrace, LogLevel level) {
    const Log line{message, stackTrace, level, LocalTimeStr()};
    Append(level, line, mMaxLogs);
    // Without the test, a line whose level is already All would be stored twice.
    if (level != LogLevel::All) Append(LogLevel::All, line, mAllMaxLogs);
    if (level == LogLevel::Error && MBeAutoPop) mVisible = false;
}

void DebugView::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    AddLog(message, stackTrace, LevelOf(type));
}

void DebugView::OnUnresolvedExceptionHandler(const std::string& sender, const std::string& exceptionObject) {
    Debuger::Error("sender:{0}\nExceptionObject:{1}", sender, exceptionObject);
}

const std::deque<DebugView::Log>* DebugView::GetLogLst(LogLevel level) const {
    const auto found = mLogsDic.find(level);
    return found == mLogsDic.end() ? nullptr : &found->second;
}

// Destroys the lists themselves, so a pointer taken from GetLogLst earlier must not be used after
// this.
void DebugView::ClearLog() { mLogsDic.clear(); }

void DebugView::SetVisible(bool) { mVisible = false; }

}  // namespace Qolibs
