#include "engine/text/TextForm.h"

#include <type_traits>

#include "engine/text/NumericFormat.h"

namespace engine {

std::string TextForm::Of(const FormatArg& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                return Of(v);
            }
        },
        value);
}

std::string TextForm::Of(double value) { return NumericFormat::Format(value, "G"); }

std::string TextForm::Of(std::int64_t value) { return NumericFormat::Format(value, "D"); }

std::string TextForm::Of(bool value) { return value ? "True" : "False"; }

}  // namespace engine
