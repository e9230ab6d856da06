#pragma once
// An animation curve as the scripts hold it: a list of keys, each {time, value, inTangent,
// outTangent}, the slopes optional (0). A key without a time and a value raises. For wrap_*.cpp
// files only.
#include <stdexcept>
#include <vector>

#include "engine/runtime/AnimationCurve.h"

namespace engine::lua_curve {

using CurveKeys = std::vector<std::vector<float>>;

inline CurveKeys KeysOf(const engine::AnimationCurve& curve) {
    CurveKeys keys;
    for (const engine::Keyframe& k : curve.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return keys;
}

inline engine::AnimationCurve CurveOf(const CurveKeys& keys) {
    std::vector<engine::Keyframe> frames;
    for (const auto& key : keys) {
        if (key.size() < 2) throw std::invalid_argument("a curve key needs a time and a value");
        frames.push_back({key[0], key[1], key.size() > 2 ? key[2] : 0.0f, key.size() > 3 ? key[3] : 0.0f});
    }
    return engine::AnimationCurve(std::move(frames));
}

}  // namespace engine::lua_curve
