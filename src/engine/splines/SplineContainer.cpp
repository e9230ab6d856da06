#include "engine/splines/SplineContainer.h"

#include "engine/assets/FieldTable.h"
#include "engine/scene/Transform.h"

namespace engine {

const FieldTable<SplineContainer>& SplineContainer::Fields() {
    static const FieldTable<SplineContainer> table =
        FieldTable<SplineContainer>().Property("splines", &SplineContainer::knotLists, &SplineContainer::SetKnotLists);
    return table;
}

Spline& SplineContainer::AddSpline() { return *mSplines.emplace_back(std::make_shared<Spline>()); }

std::vector<std::vector<SplineKnot>> SplineContainer::knotLists() const {
    std::vector<std::vector<SplineKnot>> lists;
    lists.reserve(mSplines.size());
    for (const auto& spline : mSplines) lists.push_back(spline->knots());
    return lists;
}

void SplineContainer::SetKnotLists(const std::vector<std::vector<SplineKnot>>& lists) {
    mSplines.clear();
    for (const auto& knots : lists) mSplines.push_back(std::make_shared<Spline>(knots));
}

Matrix4x4 SplineContainer::localToWorldMatrix() const { return transform().localToWorldMatrix(); }

}  // namespace engine
