#pragma once
// A tween along way points in 3D, starting from the value the getter gives when the tween starts:
// straight segments from point to point, travelled at one speed over the whole length. A
// relative path's points are offsets from that start; incremental loops move the path on by its
// end minus its start each loop.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class PathTweener final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    // Made playing and handed to the TweenManager; the bound object is also its target.
    static std::shared_ptr<PathTweener> To(Getter getter, Setter setter, std::vector<Vector3> wayPoints, float duration,
                                           Object* bound = nullptr);

    float duration() const override { return mDuration; }
    // The points travelled, the start included; filled when the tween starts.
    const std::vector<Vector3>& points() const { return mPoints; }

private:
    PathTweener(Getter getter, Setter setter, std::vector<Vector3> wayPoints, float duration, Object* bound);

    void Begin() override;
    void Apply(float eased, int loop) override;
    bool TargetAlive() const override;
    // The point `distance` along the path; beyond either end the end segment goes on straight.
    Vector3 PointAt(float distance) const;

    Getter mGet;
    Setter mSet;
    std::vector<Vector3> mWayPoints;
    float mDuration;
    Weak<Object> mBound;
    bool mHasBound;
    std::vector<Vector3> mPoints;
    // Length of the path up to each point.
    std::vector<float> mLengths;
};

}  // namespace engine
