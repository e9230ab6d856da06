/*
 * Subscribes to the engine's log event for as long as the object lives and keeps each line with
 * its type and trace. Lines may arrive from other threads, so the handler and the readers share
 * one mutex, and readers work on a copy. Create it before the code under test, as earlier lines
 * are not seen.
 */
#pragma once
// Collects the engine's log lines for a test, with the console echo off.
#include <mutex>
#include <string>
#include <vector>

#include "engine/runtime/Debug.h"

namespace qotest {

class LogCapture {
public:
    struct Line {
        engine::LogType type;
        std::string text;
        std::string trace;
    };

    LogCapture() {
        engine::Debug::SetConsoleEnabled(false);
        mToken = engine::Debug::logMessageReceivedThreaded().Subscribe(
            [this](const std::string& text, const std::string& trace, engine::LogType type) {
                std::lock_guard lock(mMutex);
                mLines.push_back({type, text, trace});
            });
    }
    // The handler holds this, so it must be removed before the members go.
    ~LogCapture() { engine::Debug::logMessageReceivedThreaded().Unsubscribe(mToken); }

    std::vector<Line> Lines() const {
        std::lock_guard lock(mMutex);
        return mLines;
    }

    // Matches the type exactly and the text by fragment. It takes no lock itself: Lines() locks,
    // and a std::mutex must not be locked twice by one thread.
    int Count(engine::LogType type, const std::string& fragment) const {
        int count = 0;
        for (const Line& line : Lines()) {
            if (line.type == type && line.text.find(fragment) != std::string::npos) ++count;
        }
        return count;
    }

private:
    mutable std::mutex mMutex;
    std::vector<Line> mLines;
    engine::Debug::LogEvent::Token mToken;
};

}  // namespace qotest
