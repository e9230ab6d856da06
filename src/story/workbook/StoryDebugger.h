#pragma once
// The tag processor's switchable log: information and warning lines only while it is enabled
// (it is at start), error lines always, each as "[Story] " and the message. Any thread.
#include <atomic>
#include <string>
#include <string_view>

namespace EStory {

class StoryDebugger {
public:
    static void EnableDebugLog(bool enable) { _enableDebugLog = enable; }
    static void LogInfo(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogTagProcess(std::string_view tag, int row);
    static void LogHierarchyBuild(std::string_view childTag, std::string_view parentTag);
    static void LogColumnFound(std::string_view columnName, int columnIndex);

private:
    static inline std::atomic<bool> _enableDebugLog = true;
};

}  // namespace EStory
