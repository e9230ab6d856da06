#pragma once
// A sphere collider: a centre and a radius in the object's local units; the radius grows with the
// largest of the object's scales.
#include "engine/physics/Collider.h"

namespace engine {

template <class>
class FieldTable;

class SphereCollider final : public Collider {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<SphereCollider>& Fields();
    const Vector3& center() const { return mCenter; }
    void SetCenter(const Vector3& center);
    float radius() const { return mRadius; }
    void SetRadius(float radius);

protected:
    std::optional<collision::Shape> BuildShape(const Vector3& scale) const override;
    Vector3 localCenter() const override { return mCenter; }

private:
    Vector3 mCenter;
    float mRadius = 0.5f;
};

}  // namespace engine
