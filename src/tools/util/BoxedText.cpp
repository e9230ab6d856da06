#include "tools/util/BoxedText.h"

#include <type_traits>
#include <variant>

#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaEnumInfo.h"
#include "engine/text/TextForm.h"

namespace ShaderVariantCollector {

std::string BoxedText(const engine::BoxedValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using V = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<V, engine::BoxedEnum>) {
                for (const auto& [name, number] : held.type->values) {
                    if (number == held.value) return name;
                }
                return engine::TextForm::Of(held.value);
            } else if constexpr (std::is_same_v<V, engine::BoxedObject>) {
                return held ? held.type->name : "null";
            } else {
                return engine::TextForm::Of(held);
            }
        },
        value);
}

std::string BoxedText(std::span<const engine::BoxedValue> values) {
    std::string text;
    for (const engine::BoxedValue& value : values) {
        if (&value != values.data()) text.append(", ");
        text.append(BoxedText(value));
    }
    return text;
}

}  // namespace ShaderVariantCollector
