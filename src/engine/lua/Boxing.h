#pragma once
// Conversions between C++ values and BoxedValue, one specialisation per type that has a boxed
// form (kBoxed); a type without one leaves its member without a reflective invoker:
//   static bool Unbox(const BoxedValue& value, T& out);  // false when the value is not a T
//   static BoxedValue Box(const T& value);
//   static const char* Expected();                       // the type's name in argument errors
// An unboxed text parameter (string_view, const char*) points into the boxed value, which
// outlives the call it is passed to.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/lua/BoxedValue.h"
#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaEnumInfo.h"

namespace engine {

// The registered class whose C++ type is `type`, or nullptr.
const LuaClassInfo* FindRegisteredClass(const std::type_info& type);

// An object as reflection holds it: a polymorphic object as its run-time class when that class
// is registered, so that members of a derived class are found through a base pointer.
template <class T>
requires std::is_class_v<T>
BoxedObject BoxObject(T* object) {
    using Class = std::remove_cv_t<T>;
    if (!object) return {};
    Class* pointer = const_cast<Class*>(object);
    if constexpr (std::is_polymorphic_v<Class>) {
        if (const LuaClassInfo* dynamic = FindRegisteredClass(typeid(*pointer)))
            return {dynamic_cast<void*>(pointer), dynamic};
    }
    return {pointer, &LuaClassOf<Class>()};
}

template <class T>
struct Boxing {
    static constexpr bool kBoxed = false;
};

template <class T, class Alternative>
struct BoxingAs {
    static constexpr bool kBoxed = true;
    static bool Unbox(const BoxedValue& value, T& out) {
        const auto* held = std::get_if<Alternative>(&value);
        if (!held) return false;
        out = *held;
        return true;
    }
    static BoxedValue Box(const T& value) { return Alternative(value); }
};

template <>
struct Boxing<bool> : BoxingAs<bool, bool> {
    static const char* Expected() { return "boolean"; }
};

template <>
struct Boxing<std::string> : BoxingAs<std::string, std::string> {
    static const char* Expected() { return "string"; }
};

template <>
struct Boxing<std::string_view> : BoxingAs<std::string_view, std::string> {
    static BoxedValue Box(std::string_view value) { return std::string(value); }
    static const char* Expected() { return "string"; }
};

template <>
struct Boxing<const char*> {
    static constexpr bool kBoxed = true;
    static bool Unbox(const BoxedValue& value, const char*& out) {
        if (std::holds_alternative<std::monostate>(value)) {
            out = nullptr;
            return true;
        }
        const auto* text = std::get_if<std::string>(&value);
        if (!text) return false;
        out = text->c_str();
        return true;
    }
    static BoxedValue Box(const char* value) {
        if (!value) return std::monostate{};
        return std::string(value);
    }
    static const char* Expected() { return "string"; }
};

// An integer out of T's range is not a T.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Boxing<T> {
    static constexpr bool kBoxed = true;
    static bool Unbox(const BoxedValue& value, T& out) {
        const auto* held = std::get_if<std::int64_t>(&value);
        if (!held || !std::in_range<T>(*held)) return false;
        out = static_cast<T>(*held);
        return true;
    }
    static BoxedValue Box(T value) { return static_cast<std::int64_t>(value); }
    static const char* Expected() { return "integer"; }
};

// An integer widens to a floating parameter.
template <class T>
requires std::is_floating_point_v<T>
struct Boxing<T> {
    static constexpr bool kBoxed = true;
    static bool Unbox(const BoxedValue& value, T& out) {
        if (const auto* held = std::get_if<double>(&value)) {
            out = static_cast<T>(*held);
            return true;
        }
        if (const auto* held = std::get_if<std::int64_t>(&value)) {
            out = static_cast<T>(*held);
            return true;
        }
        return false;
    }
    static BoxedValue Box(T value) { return static_cast<double>(value); }
    static const char* Expected() { return "number"; }
};

template <class E>
requires std::is_enum_v<E>
struct Boxing<E> {
    static constexpr bool kBoxed = true;
    static bool Unbox(const BoxedValue& value, E& out) {
        const auto* held = std::get_if<BoxedEnum>(&value);
        if (!held || held->type != &LuaEnumOf<E>()) return false;
        out = static_cast<E>(held->value);
        return true;
    }
    static BoxedValue Box(E value) { return BoxedEnum{&LuaEnumOf<E>(), static_cast<std::int64_t>(value)}; }
    static const char* Expected() { return LuaEnumOf<E>().name.c_str(); }
};

// Objects of registered classes; none is nullptr, and so is an object that was destroyed.
template <class T>
requires std::is_class_v<T>
struct Boxing<T*> {
    using Class = std::remove_cv_t<T>;
    static constexpr bool kBoxed = true;
    static bool Unbox(const BoxedValue& value, T*& out) {
        if (std::holds_alternative<std::monostate>(value)) {
            out = nullptr;
            return true;
        }
        const auto* held = std::get_if<BoxedObject>(&value);
        void* object = held && held->object ? held->type->CastTo(held->object, LuaClassOf<Class>()) : nullptr;
        if (!object) return false;
        out = held->type->IsAlive(held->object) ? static_cast<T*>(object) : nullptr;
        return true;
    }
    static BoxedValue Box(T* value) {
        if (!value) return std::monostate{};
        return BoxObject(value);
    }
    static const char* Expected() { return LuaClassOf<Class>().name.c_str(); }
};

template <class T>
requires Boxing<T>::kBoxed
struct Boxing<std::optional<T>> {
    static constexpr bool kBoxed = true;
    static bool Unbox(const BoxedValue& value, std::optional<T>& out) {
        out.reset();
        if (std::holds_alternative<std::monostate>(value)) return true;
        T held{};
        if (!Boxing<T>::Unbox(value, held)) return false;
        out = std::move(held);
        return true;
    }
    static BoxedValue Box(const std::optional<T>& value) {
        if (!value) return std::monostate{};
        return Boxing<T>::Box(*value);
    }
    static const char* Expected() { return Boxing<T>::Expected(); }
};

}  // namespace engine
