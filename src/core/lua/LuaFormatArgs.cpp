#include "core/lua/LuaFormatArgs.h"

#include <type_traits>

namespace Qolibs {

std::vector<engine::FormatArg> ToFormatArgs(const engine::LuaArgs& args) {
    std::vector<engine::FormatArg> result;
    result.reserve(args.size());
    for (const engine::LuaValue& value : args) {
        result.push_back(std::visit(
            [](const auto& v) -> engine::FormatArg {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, bool> ||
                              std::is_same_v<V, std::int64_t> || std::is_same_v<V, double> ||
                              std::is_same_v<V, std::string>) {
                    return v;
                } else if constexpr (std::is_same_v<V, engine::LuaTable>) {
                    return std::string("table");
                } else if constexpr (std::is_same_v<V, engine::LuaFunction>) {
                    return std::string("function");
                } else {
                    return std::string("userdata");
                }
            },
            value));
    }
    return result;
}

}  // namespace Qolibs
