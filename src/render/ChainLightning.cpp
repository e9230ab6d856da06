/*
 * Rebuilds a jagged line each frame and hands it to the line renderer found in Awake. Update
 * clears the point list, Subdivide appends the start of each final segment in order, and Update
 * closes the list with the far end.
 */
#include "render/ChainLightning.h"

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

using engine::Vector3;

void ChainLightning::SetTrans(engine::Transform* start, engine::Transform* target) {
    mStart = start;
    mTarget = target;
}

void ChainLightning::Awake() {
    mLineRender = gameObject()->GetComponent<engine::LineRenderer>();
    if (!mLineRender)
        engine::Debug::LogWarning(gameObject()->name() + " : ChainLightning has no line renderer to draw into");
}

Vector3 ChainLightning::EndOf(const engine::Weak<engine::Transform>& end) const {
    const engine::Transform* transform = end.get();
    return (transform != nullptr ? transform->position() : Vector3{}) + Vector3(0, offsetY, 0);
}

void ChainLightning::Update() {
    if (mBeStop || engine::Time::timeScale() == 0) return;
    mLinePosList.clear();
    // Worked out once, so the last segment and the closing point share the same position.
    const Vector3 end = EndOf(mTarget);
    Subdivide(EndOf(mStart), end, Displacement, 0);
    mLinePosList.push_back(end);
    if (engine::LineRenderer* line = mLineRender.get()) line->SetPositions(mLinePosList);
}

void ChainLightning::Subdivide(const Vector3& start, const Vector3& end, float displacement, int depth) {
    if (displacement < Detail || depth >= kMaxDepth) {
        mLinePosList.push_back(start);
        return;
    }
    // Separate statements fix the order of the three draws, which constructor arguments would
    // leave open.
    const float rx = engine::Random::Range(0.0f, 1.0f);
    const float ry = engine::Random::Range(0.0f, 1.0f);
    const float rz = engine::Random::Range(0.0f, 1.0f);
    // Each axis moves by up to half the displacement either way: at 15, between -7.5 and 7.5.
    const Vector3 mid = (start + end) / 2 + Vector3(rx - 0.5f, ry - 0.5f, rz - 0.5f) * displacement;
    // The near half must come first, as the points are appended in drawing order. From 15 the
    // halves run 7.5, 3.75, 1.875, 0.9375; the last is below a Detail of 1, so splitting ends at
    // depth 4.
    Subdivide(start, mid, displacement / 2, depth + 1);
    Subdivide(mid, end, displacement / 2, depth + 1);
}

const engine::FieldTable<ChainLightning>& ChainLightning::Fields() {
    using C = ChainLightning;
    static const auto table = engine::FieldTable<C>()
                                  .Value("Detail", &C::Detail)
                                  .Value("Displacement", &C::Displacement)
                                  .Reference("mTarget", &C::mTarget)
                                  .Reference("mStart", &C::mStart)
                                  .Value("offsetY", &C::offsetY);
    return table;
}

}  // namespace Qolibs
