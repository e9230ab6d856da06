// Debuger and LogLevel for the scripts.
#include <optional>
#include <string>

#include "core/log/Debuger.h"
#include "core/log/LogLevel.h"
#include "core/lua/LuaFormatArgs.h"
#include "core/lua/wrap_core.h"
#include "engine/lua/LuaRegistry.h"

namespace Qolibs {
namespace {

std::optional<std::string> TraceOf(const engine::LuaValue& trace) {
    if (const auto* text = std::get_if<std::string>(&trace)) return *text;
    return std::nullopt;
}

}  // namespace

void RegisterLoggingLua() {
    const engine::LuaModuleScope scope("qo_core");
    engine::LuaRegistry::Instance().Enum<LogLevel>(
        "Qolibs.LogLevel", {{"All", 0}, {"Trace", 1}, {"Debug", 2}, {"Info", 3}, {"Warning", 4}, {"Error", 5}});

    engine::LuaRegistry::Instance()
        .Class<Debuger>("Qolibs.Debuger")
        .StaticFunction("Init", &Debuger::Init)
        .StaticFunction("Log", [](std::string message, engine::LuaArgs args) {
            const auto values = ToFormatArgs(args);
            Debuger::Log(message, std::span<const engine::FormatArg>(values));
        })
        .StaticFunction("Warning", [](std::string message, engine::LuaArgs args) {
            const auto values = ToFormatArgs(args);
            Debuger::Warning(message, std::span<const engine::FormatArg>(values));
        })
        .StaticFunction("Error", [](std::string message, engine::LuaArgs args) {
            const auto values = ToFormatArgs(args);
            Debuger::Error(message, std::span<const engine::FormatArg>(values));
        })
        .StaticFunction("Assert", [](bool condition) { Debuger::Assert(condition); })
        .StaticFunction("Assert", [](bool condition, std::string message, engine::LuaArgs args) {
            const auto values = ToFormatArgs(args);
            Debuger::Assert(condition, message, std::span<const engine::FormatArg>(values));
        })
        .StaticFunction("LogCus", [](engine::LuaValue, engine::LuaValue, engine::LuaValue) {})
        .StaticFunction("LogLua", [](std::string message, LogLevel level) {
            Debuger::LogLua(message, static_cast<int>(level), std::nullopt);
        })
        .StaticFunction("LogLua", [](std::string message, LogLevel level, engine::LuaValue trace) {
            Debuger::LogLua(message, static_cast<int>(level), TraceOf(trace));
        })
        .StaticProperty(
            "LogTypeNames", [] { return Debuger::LogTypeNames(); },
            [](std::vector<std::string> names) { Debuger::LogTypeNames() = std::move(names); });
}

}  // namespace Qolibs
