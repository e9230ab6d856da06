#pragma once
// A capsule collider: a centre, a radius and a full height (cap end to cap end) along its
// direction (0 = X, 1 = Y, 2 = Z; other values are taken as the nearest of these).
#include "engine/physics/Collider.h"

namespace engine {

template <class>
class FieldTable;

class CapsuleCollider final : public Collider {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<CapsuleCollider>& Fields();
    const Vector3& center() const { return mCenter; }
    void SetCenter(const Vector3& center);
    float radius() const { return mRadius; }
    void SetRadius(float radius);
    float height() const { return mHeight; }
    void SetHeight(float height);
    int direction() const { return mDirection; }
    void SetDirection(int direction);

protected:
    std::optional<collision::Shape> BuildShape(const Vector3& scale) const override;
    Vector3 localCenter() const override { return mCenter; }

private:
    Vector3 mCenter;
    float mRadius = 0.5f;
    float mHeight = 2;
    int mDirection = 1;
};

}  // namespace engine
