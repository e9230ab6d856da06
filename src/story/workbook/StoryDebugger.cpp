/*
 * Puts "[Story] " before each message and hands it to the engine's log. The tag, hierarchy and
 * column helpers only build their text and go through LogInfo, so the one shared switch governs
 * them as well.
 */
#include "story/workbook/StoryDebugger.h"

#include "engine/runtime/Debug.h"

namespace EStory {
namespace {

std::string Prefixed(std::string_view message) { return std::string("[Story] ").append(message); }

}  // namespace

void StoryDebugger::LogInfo(std::string_view message) {
    if (_enableDebugLog) engine::Debug::Log(Prefixed(message));
}

void StoryDebugger::LogWarning(std::string_view message) {
    if (_enableDebugLog) engine::Debug::LogWarning(Prefixed(message));
}

void StoryDebugger::LogError(std::string_view message) { engine::Debug::LogError(Prefixed(message)); }

void StoryDebugger::LogTagProcess(std::string_view tag, int row) {
    // The text is built before LogInfo tests the switch, so a disabled log still pays for it.
    LogInfo(std::string("处理标签: ").append(tag).append(", 行号: ").append(std::to_string(row)));
}

void StoryDebugger::LogHierarchyBuild(std::string_view childTag, std::string_view parentTag) {
    LogInfo(std::string("建立层级关系: ").append(childTag).append(" -> ").append(parentTag));
}

void StoryDebugger::LogColumnFound(std::string_view columnName, int columnIndex) {
    LogInfo(std::string("找到列: ").append(columnName).append(" -> ").append(std::to_string(columnIndex)));
}

}  // namespace EStory
