/*
 * Records changes to a tube's points, colours and shape, and puts off the costly mesh build. The
 * setters all go through Change, which raises mDirty only for a value that differs, so LateUpdate
 * builds once however many setters ran before it. RebuildNow takes the same path at once, for
 * callers that need the mesh before the frame's end. The field table is given the same setters, so
 * a field set through them marks the mesh too.
 */
#include "engine/render/TubeRenderer.h"

#include <utility>

#include "engine/assets/FieldTable.h"

namespace engine {

const FieldTable<TubeRenderer>& TubeRenderer::Fields() {
    static const FieldTable<TubeRenderer> table = FieldTable<TubeRenderer>()
                                                      .Property("points", &TubeRenderer::points, &TubeRenderer::SetPoints)
                                                      .Property("radius", &TubeRenderer::radius, &TubeRenderer::SetRadius)
                                                      .Property("edgeCount", &TubeRenderer::edgeCount, &TubeRenderer::SetEdgeCount)
                                                      .Property("normalMode", &TubeRenderer::normalMode, &TubeRenderer::SetNormalMode)
                                                      .Property("capMode", &TubeRenderer::capMode, &TubeRenderer::SetCapMode)
                                                      .Property("calculateTangents", &TubeRenderer::calculateTangents,
                                                                &TubeRenderer::SetCalculateTangents)
                                                      .Property("invertMesh", &TubeRenderer::invertMesh, &TubeRenderer::SetInvertMesh);
    return table;
}

// Equal values return early and cost no rebuild; for points and colours that means comparing the
// vectors element by element. The value is taken by copy so the setters can move whole vectors in.
template <class V>
void TubeRenderer::Change(V& member, V value) {
    if (member == value) return;
    member = std::move(value);
    mDirty = true;
}

void TubeRenderer::SetPoints(std::vector<Vector3> points) { Change(mPoints, std::move(points)); }
void TubeRenderer::SetRadius(float radius) { Change(mShape.radius, radius); }
void TubeRenderer::SetEdgeCount(int count) { Change(mShape.edgeCount, count); }
void TubeRenderer::SetNormalMode(int mode) { Change(mShape.normalMode, mode); }
void TubeRenderer::SetCapMode(int mode) { Change(mShape.capMode, mode); }
void TubeRenderer::SetCalculateTangents(bool calculate) { Change(mShape.calculateTangents, calculate); }
void TubeRenderer::SetInvertMesh(bool invert) { Change(mShape.invert, invert); }
void TubeRenderer::SetColors(std::vector<Color32> colors) { Change(mColors, std::move(colors)); }

// Builds and counts even when nothing changed. Clearing mDirty keeps a later LateUpdate from
// building the same mesh again.
void TubeRenderer::RebuildNow() {
    mMesh.Build(mPoints, mColors, mShape);
    mDirty = false;
    ++mBuilds;
}

void TubeRenderer::LateUpdate() {
    if (mDirty) RebuildNow();
}

}  // namespace engine
