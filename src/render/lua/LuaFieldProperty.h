#pragma once
// One script property per member, for the wrap_*.cpp files of the render and effect libraries:
// Field(builder, name, &C::member) on the weak wrapper of component C (or on a plain record C
// registered as itself). Numbers, flags, enums and text read and write as they are; vectors and
// colours as copies (nil refused); assets as assets of the member's kind (nil clears them).
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaRegistry.h"

namespace Qolibs::lua_fields {

template <class Holder, class C, class V>
void Field(engine::LuaClassBuilder<Holder>& builder, const char* name, V C::*member) {
    static constexpr auto of = [](Holder* h) -> C& {
        if constexpr (std::is_same_v<Holder, C>) return *h;
        else return *h->get();
    };
    if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, std::string>) {
        builder.Property(
            name, [member](Holder* h) { return of(h).*member; }, [member](Holder* h, V value) { of(h).*member = value; });
    } else if constexpr (requires(V v) { v.get()->alive(); }) {
        using A = typename V::element_type;
        builder.Property(
            name,
            [member](Holder* h) {
                const auto& asset = of(h).*member;
                return engine::IsAlive(asset) ? std::make_unique<engine::LuaAsset>(asset) : nullptr;
            },
            [member, name](Holder* h, engine::LuaAsset* asset) {
                std::shared_ptr<A> held;
                if (asset != nullptr) {
                    held = std::dynamic_pointer_cast<A>(asset->get());
                    if (held == nullptr) throw std::invalid_argument(std::string(name).append(" takes an asset of its kind"));
                }
                of(h).*member = std::move(held);
            });
    } else {
        builder.Property(
            name, [member](Holder* h) { return std::make_unique<V>(of(h).*member); },
            [member, name](Holder* h, V* value) {
                if (value == nullptr) throw std::invalid_argument(std::string(name).append(" takes a value, not nil"));
                of(h).*member = *value;
            });
    }
}

}  // namespace Qolibs::lua_fields
