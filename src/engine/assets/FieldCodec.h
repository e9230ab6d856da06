#pragma once
// How one field value of a component is written to a template's JSON and read back. A read gives
// nullopt for a value of the wrong shape (the caller logs it and keeps the component's own value),
// never throws, and never converts a number out of the field's range: templates come from
// outside. Enums are their integer values; vectors, colours and rectangles are number arrays;
// curves are lists of keys [time, value, inTangent, outTangent]. A type without a codec here
// specialises FieldCodec beside its own definition. Stateless; any thread.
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

// Fixed-size number groups, as arrays of their floats.
template <size_t N>
struct FloatArray {
    static nlohmann::json Write(const float (&values)[N]) {
        nlohmann::json out = nlohmann::json::array();
        for (float v : values) out.push_back(v);
        return out;
    }
    static bool Read(const nlohmann::json& j, float (&values)[N]) {
        if (!j.is_array() || j.size() != N) return false;
        for (size_t i = 0; i < N; ++i) {
            const auto v = FieldCodec<float>::Read(j[i]);
            if (!v) return false;
            values[i] = *v;
        }
        return true;
    }
};

template <>
struct FieldCodec<Vector2> {
    static nlohmann::json Write(const Vector2& v) { return nlohmann::json::array({v.x, v.y}); }
    static std::optional<Vector2> Read(const nlohmann::json& j) {
        float f[2];
        if (!FloatArray<2>::Read(j, f)) return std::nullopt;
        return Vector2{f[0], f[1]};
    }
};
template <>
struct FieldCodec<Vector3> {
    static nlohmann::json Write(const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
    static std::optional<Vector3> Read(const nlohmann::json& j) {
        float f[3];
        if (!FloatArray<3>::Read(j, f)) return std::nullopt;
        return Vector3{f[0], f[1], f[2]};
    }
};
template <>
struct FieldCodec<Vector4> {
    static nlohmann::json Write(const Vector4& v) { return nlohmann::json::array({v.x, v.y, v.z, v.w}); }
    static std::optional<Vector4> Read(const nlohmann::json& j) {
        float f[4];
        if (!FloatArray<4>::Read(j, f)) return std::nullopt;
        return Vector4{f[0], f[1], f[2], f[3]};
    }
};
template <>
struct FieldCodec<Color> {
    static nlohmann::json Write(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
    static std::optional<Color> Read(const nlohmann::json& j) {
        float f[4];
        if (!FloatArray<4>::Read(j, f)) return std::nullopt;
        return Color{f[0], f[1], f[2], f[3]};
    }
};
// Byte colours as their four channels, each an integer 0..255.
template <>
struct FieldCodec<Color32> {
    static nlohmann::json Write(const Color32& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
    static std::optional<Color32> Read(const nlohmann::json& j) {
        if (!j.is_array() || j.size() != 4) return std::nullopt;
        std::uint8_t channels[4];
        for (size_t i = 0; i < 4; ++i) {
            const auto v = FieldCodec<std::uint8_t>::Read(j[i]);
            if (!v) return std::nullopt;
            channels[i] = *v;
        }
        return Color32{channels[0], channels[1], channels[2], channels[3]};
    }
};
template <>
struct FieldCodec<Rect> {
    static nlohmann::json Write(const Rect& r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); }
    static std::optional<Rect> Read(const nlohmann::json& j) {
        float f[4];
        if (!FloatArray<4>::Read(j, f)) return std::nullopt;
        return Rect{f[0], f[1], f[2], f[3]};
    }
};

template <>
struct FieldCodec<AnimationCurve> {
    static nlohmann::json Write(const AnimationCurve& curve) {
        nlohmann::json keys = nlohmann::json::array();
        for (const Keyframe& k : curve.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
        return keys;
    }
    static std::optional<AnimationCurve> Read(const nlohmann::json& j) {
        if (!j.is_array()) return std::nullopt;
        std::vector<Keyframe> keys;
        for (const auto& key : j) {
            float f[4];
            if (!FloatArray<4>::Read(key, f)) return std::nullopt;
            keys.push_back({f[0], f[1], f[2], f[3]});
        }
        return AnimationCurve(std::move(keys));
    }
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

}  // namespace engine
