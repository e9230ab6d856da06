#pragma once
// A component holding a scene object's splines, in the object's local space. The splines live as
// long as the container (and whoever shares them); replacing the list makes new splines. Main
// thread only.
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"
#include "engine/splines/Spline.h"

namespace engine {

template <class>
class FieldTable;

class SplineContainer final : public Component {
public:
    // The fields templates set, write back and copy: "splines", a list of knot lists.
    static const FieldTable<SplineContainer>& Fields();

    const std::vector<std::shared_ptr<Spline>>& splines() const { return mSplines; }
    void SetSplines(std::vector<std::shared_ptr<Spline>> splines) { mSplines = std::move(splines); }
    Spline& AddSpline();

    std::vector<std::vector<SplineKnot>> knotLists() const;
    void SetKnotLists(const std::vector<std::vector<SplineKnot>>& lists);

    // Where the splines' local points land in the world.
    Matrix4x4 localToWorldMatrix() const;

private:
    std::vector<std::shared_ptr<Spline>> mSplines;
};

}  // namespace engine
