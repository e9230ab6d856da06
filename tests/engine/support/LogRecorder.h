#pragma once
// Collects the engine's log lines while it lives.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/runtime/Debug.h"

namespace engine::testing {

class LogRecorder {
public:
    struct Line {
        LogType type;
        std::string text;
    };

    LogRecorder()
        : mToken(Debug::logMessageReceivedThreaded().Subscribe(
              [this](const std::string& text, const std::string&, LogType type) {
                  std::lock_guard lock(mMutex);
                  mLines.push_back({type, text});
              })) {}
    ~LogRecorder() { Debug::logMessageReceivedThreaded().Unsubscribe(mToken); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<std::string> Texts(LogType type) const {
        std::lock_guard lock(mMutex);
        std::vector<std::string> texts;
        for (const auto& line : mLines) {
            if (line.type == type) texts.push_back(line.text);
        }
        return texts;
    }

    size_t Count(LogType type) const { return Texts(type).size(); }

    // Every line of every type, in order: for tests that look for a text anywhere in the log.
    std::vector<std::string> AllTexts() const {
        std::lock_guard lock(mMutex);
        std::vector<std::string> texts;
        for (const auto& line : mLines) texts.push_back(line.text);
        return texts;
    }

private:
    mutable std::mutex mMutex;
    std::vector<Line> mLines;
    Debug::LogEvent::Token mToken;
};

}  // namespace engine::testing
