#pragma once
// A tube drawn around a list of points (see TubeMesh for the shape). Every setter marks the mesh
// out of date; it is rebuilt at the frame's LateUpdate, or at once by RebuildNow. Colours apply
// only while there is one per point. The mesh is plain data that tests read back; `builds`
// counts how often it was made. Main thread only.
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

template <class>
class FieldTable;

class TubeRenderer final : public MonoBehaviour {
public:
    // The fields templates set, write back and copy: the shape and the points.
    static const FieldTable<TubeRenderer>& Fields();

    const std::vector<Vector3>& points() const { return mPoints; }
    void SetPoints(std::vector<Vector3> points);
    float radius() const { return mShape.radius; }
    void SetRadius(float radius);
    int edgeCount() const { return mShape.edgeCount; }
    void SetEdgeCount(int count);
    int normalMode() const { return mShape.normalMode; }
    void SetNormalMode(int mode);
    int capMode() const { return mShape.capMode; }
    void SetCapMode(int mode);
    bool calculateTangents() const { return mShape.calculateTangents; }
    void SetCalculateTangents(bool calculate);
    bool invertMesh() const { return mShape.invert; }
    // Turning the tube inside out rebuilds its triangles.
    void SetInvertMesh(bool invert);
    const std::vector<Color32>& colors() const { return mColors; }
    void SetColors(std::vector<Color32> colors);

    // The mesh will change often (a stroke being drawn); nothing else changes.
    void MarkDynamic() { mDynamic = true; }
    bool isDynamic() const { return mDynamic; }

    void RebuildNow();
    const TubeMesh& mesh() const { return mMesh; }
    bool isDirty() const { return mDirty; }
    int builds() const { return mBuilds; }

protected:
    void LateUpdate() override;

private:
    template <class V>
    void Change(V& member, V value);

    std::vector<Vector3> mPoints;
    std::vector<Color32> mColors;
    TubeShape mShape;
    TubeMesh mMesh;
    bool mDirty = true;
    bool mDynamic = false;
    int mBuilds = 0;
};

}  // namespace engine
