#pragma once
// How one field value of a component is written to a template's JSON and read back. A read gives
// nullopt for a value of the wrong shape (the caller logs it and keeps the component's own value),
// never throws, and never converts a number out of the field's range: templates come from
// outside. Enums are their integer values; vectors, colours and rectangles are number arrays;
// curves are lists of keys [time, value, inTangent, outTangent]; a std::array is a list of exactly
// its length. A type without a codec here specialises FieldCodec beside its own definition.
// Stateless; any thread.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/runtime/AnimationCurve.h"

namespace engine {

template <class V, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static nlohmann::json Write(bool v) { return v; }
    static std::optional<bool> Read(const nlohmann::json& j) {
        if (j.is_boolean()) return j.get<bool>();
        return std::nullopt;
    }
};

// Integers and enums: an integral number (7 or 7.0) within the type's range.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> || std::is_enum_v<V>>> {
    using Stored = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
    static nlohmann::json Write(V v) { return static_cast<Stored>(v); }
    static std::optional<V> Read(const nlohmann::json& j) {
        if (!j.is_number()) return std::nullopt;
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
        if (d < static_cast<double>(std::numeric_limits<Stored>::lowest()) ||
            d > static_cast<double>(std::numeric_limits<Stored>::max())) {
            return std::nullopt;
        }
        if (j.is_number_integer()) return static_cast<V>(static_cast<Stored>(j.get<std::int64_t>()));
        return static_cast<V>(static_cast<Stored>(d));
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static nlohmann::json Write(V v) { return v; }
    static std::optional<V> Read(const nlohmann::json& j) {
        if (!j.is_number()) return std::nullopt;
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max())) return std::nullopt;
        return static_cast<V>(d);
    }
};

template <>
struct FieldCodec<std::string> {
    static nlohmann::json Write(const std::string& v) { return v; }
    static std::optional<std::string> Read(const nlohmann::json& j) {
        if (j.is_string()) return j.get<std::string>();
        return std::nullopt;
    }
};

// A plain record of numbers as the array of its members, in the order given.
template <class T, auto... Members>
struct MemberArray {
    static nlohmann::json Write(const T& v) { return nlohmann::json::array({Code(v.*Members)...}); }
    static std::optional<T> Read(const nlohmann::json& j) {
        if (!j.is_array() || j.size() != sizeof...(Members)) return std::nullopt;
        T v{};
        size_t i = 0;
        const bool read = (ReadInto(j[i++], v.*Members) && ...);
        return read ? std::optional<T>(v) : std::nullopt;
    }

private:
    template <class M>
    static nlohmann::json Code(const M& member) {
        return FieldCodec<M>::Write(member);
    }
    template <class M>
    static bool ReadInto(const nlohmann::json& j, M& member) {
        const auto v = FieldCodec<M>::Read(j);
        if (v) member = *v;
        return v.has_value();
    }
};

template <>
struct FieldCodec<Vector2> : MemberArray<Vector2, &Vector2::x, &Vector2::y> {};
template <>
struct FieldCodec<Vector3> : MemberArray<Vector3, &Vector3::x, &Vector3::y, &Vector3::z> {};
template <>
struct FieldCodec<Vector4> : MemberArray<Vector4, &Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w> {};
template <>
struct FieldCodec<Color> : MemberArray<Color, &Color::r, &Color::g, &Color::b, &Color::a> {};
// Byte colours: each channel an integer 0..255.
template <>
struct FieldCodec<Color32> : MemberArray<Color32, &Color32::r, &Color32::g, &Color32::b, &Color32::a> {};
template <>
struct FieldCodec<Rect> : MemberArray<Rect, &Rect::x, &Rect::y, &Rect::width, &Rect::height> {};
template <>
struct FieldCodec<Keyframe>
    : MemberArray<Keyframe, &Keyframe::time, &Keyframe::value, &Keyframe::inTangent, &Keyframe::outTangent> {};

template <>
struct FieldCodec<AnimationCurve> {
    static nlohmann::json Write(const AnimationCurve& curve);
    static std::optional<AnimationCurve> Read(const nlohmann::json& j);
};

template <class V>
struct FieldCodec<std::optional<V>> {
    static nlohmann::json Write(const std::optional<V>& v) { return v ? FieldCodec<V>::Write(*v) : nlohmann::json(); }
    static std::optional<std::optional<V>> Read(const nlohmann::json& j) {
        if (j.is_null()) return std::optional<V>();
        auto v = FieldCodec<V>::Read(j);
        if (!v) return std::nullopt;
        return std::optional<V>(std::move(*v));
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static nlohmann::json Write(const std::vector<V>& values) {
        nlohmann::json out = nlohmann::json::array();
        for (const V& v : values) out.push_back(FieldCodec<V>::Write(v));
        return out;
    }
    static std::optional<std::vector<V>> Read(const nlohmann::json& j) {
        if (!j.is_array()) return std::nullopt;
        std::vector<V> values;
        values.reserve(j.size());
        for (const auto& item : j) {
            auto v = FieldCodec<V>::Read(item);
            if (!v) return std::nullopt;
            values.push_back(std::move(*v));
        }
        return values;
    }
};

// A fixed-length array: exactly N entries.
template <class V, std::size_t N>
struct FieldCodec<std::array<V, N>> {
    static nlohmann::json Write(const std::array<V, N>& values) { return FieldCodec<std::vector<V>>::Write({values.begin(), values.end()}); }
    static std::optional<std::array<V, N>> Read(const nlohmann::json& j) {
        auto values = FieldCodec<std::vector<V>>::Read(j);
        if (!values || values->size() != N) return std::nullopt;
        std::array<V, N> out{};
        std::move(values->begin(), values->end(), out.begin());
        return out;
    }
};

inline nlohmann::json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve) {
    return FieldCodec<std::vector<Keyframe>>::Write(curve.keys());
}
inline std::optional<AnimationCurve> FieldCodec<AnimationCurve>::Read(const nlohmann::json& j) {
    auto keys = FieldCodec<std::vector<Keyframe>>::Read(j);
    if (!keys) return std::nullopt;
    return AnimationCurve(std::move(*keys));
}

}  // namespace engine
