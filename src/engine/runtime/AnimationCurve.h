#pragma once
// A curve of keyframes, each with a time, a value and the slopes on its two sides, evaluated as
// cubic Hermite segments between neighbouring keys. Outside the keys the curve holds the nearest
// end value. An empty curve is 0 everywhere. Plain data: copy it freely, any thread.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return mKeys; }

private:
    std::vector<Keyframe> mKeys;
};

}  // namespace engine
