#pragma once
// The insets of a scroller's content, in UI units; in templates the array [left, right, top, bottom].
#include "engine/assets/FieldCodec.h"

namespace Qolibs {

struct Vec4 {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

}  // namespace Qolibs

template <>
struct engine::FieldCodec<Qolibs::Vec4> {
    static nlohmann::json Write(const Qolibs::Vec4& v) { return nlohmann::json::array({v.left, v.right, v.top, v.bottom}); }
    static std::optional<Qolibs::Vec4> Read(const nlohmann::json& j) {
        float f[4];
        if (!FloatArray<4>::Read(j, f)) return std::nullopt;
        return Qolibs::Vec4{f[0], f[1], f[2], f[3]};
    }
};
