#pragma once
// The Lua table text of a presentation record, field by field in declaration order: "{}" when
// the record says HasNotUse, otherwise "{ " + each field + "}" with doubles in fixed point of two
// decimals (a "backgroundMusicVolume" of 0 written as 1, the volume the scripts assume),
// integers and enumerations as numbers, texts quoted and lists of text as tables. A record names
// its fields by `static constexpr auto PublicFields()`, a tuple of (name, member) pairs.
// Stateless.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "story/data/StoryValues.h"
#include "story/luatext/LuaText.h"

namespace EStory {

template <class T>
class StructToStringConverter {
public:
    static std::string ConvertToString(const T& structure) {
        if constexpr (requires { { structure.HasNotUse() } -> std::convertible_to<bool>; }) {
            if (structure.HasNotUse()) return "{}";
        }
        std::string text = "{ ";
        std::apply([&](const auto&... field) { (Append(text, field.first, structure.*(field.second)), ...); }, T::PublicFields());
        text.erase(text.size() - 2);
        text.push_back('}');
        return text;
    }

private:
    static void Append(std::string& text, std::string_view name, double value) {
        text.append(LuaText::Fixed(name == "backgroundMusicVolume" && value == 0 ? 1.0 : value)).append(", ");
    }
    static void Append(std::string& text, std::string_view, std::int32_t value) { text.append(std::to_string(value)).append(", "); }
    static void Append(std::string& text, std::string_view, const std::string& value) { text.append(LuaText::Quoted(value)).append(", "); }
    static void Append(std::string& text, std::string_view, const List<std::string>& value) {
        text.push_back('{');
        for (const std::string& item : Items(value)) text.append(LuaText::Quoted(item)).append(", ");
        text.append("}, ");
    }
    template <class E>
        requires std::is_enum_v<E>
    static void Append(std::string& text, std::string_view name, E value) {
        Append(text, name, static_cast<std::int32_t>(value));
    }
};

}  // namespace EStory
