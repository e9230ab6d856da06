#include "core/text/JsonUtil.h"

#include <stdexcept>
#include <string>

#include "engine/text/TextForm.h"
#include "core/lua/LuaFormatArgs.h"

namespace Qolibs {

nlohmann::ordered_json JsonUtil::GetJsonData(const engine::LuaTable& luaParameters) {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    if (!luaParameters.IsValid()) return data;
    for (const auto& [key, value] : luaParameters.Pairs()) {
        const auto* name = std::get_if<std::string>(&key);
        if (!name) throw std::invalid_argument("Specified cast is not valid.");
        data[*name] = engine::TextForm::Of(ToFormatArgs({value}).front());
    }
    return data;
}

}  // namespace Qolibs
