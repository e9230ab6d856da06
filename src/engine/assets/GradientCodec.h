#pragma once
// Gradients as template fields: {"colorKeys": [[[r, g, b, a], time], ...], "alphaKeys":
// [[alpha, time], ...]}; a missing key list is an empty one. Stateless; any thread.
#include "engine/assets/FieldCodec.h"
#include "engine/runtime/Gradient.h"

namespace engine {

template <>
struct FieldCodec<GradientColorKey> : MemberArray<GradientColorKey, &GradientColorKey::color, &GradientColorKey::time> {};
template <>
struct FieldCodec<GradientAlphaKey> : MemberArray<GradientAlphaKey, &GradientAlphaKey::alpha, &GradientAlphaKey::time> {};

template <>
struct FieldCodec<Gradient> {
    static nlohmann::json Write(const Gradient& gradient) {
        return {{"colorKeys", FieldCodec<std::vector<GradientColorKey>>::Write(gradient.colorKeys())},
                {"alphaKeys", FieldCodec<std::vector<GradientAlphaKey>>::Write(gradient.alphaKeys())}};
    }
    static std::optional<Gradient> Read(const nlohmann::json& j) {
        if (!j.is_object()) return std::nullopt;
        auto colorKeys = Keys<GradientColorKey>(j, "colorKeys");
        auto alphaKeys = Keys<GradientAlphaKey>(j, "alphaKeys");
        if (!colorKeys || !alphaKeys) return std::nullopt;
        return Gradient(std::move(*colorKeys), std::move(*alphaKeys));
    }

private:
    template <class Key>
    static std::optional<std::vector<Key>> Keys(const nlohmann::json& j, const char* name) {
        const auto found = j.find(name);
        if (found == j.end()) return std::vector<Key>();
        return FieldCodec<std::vector<Key>>::Read(*found);
    }
};

}  // namespace engine
