#pragma once
// A 2D circle collider: a radius in the object's local units around its offset; it grows with the
// larger of the object's x and y scales.
#include "engine/physics/Collider2D.h"

namespace engine {

template <class>
class FieldTable;

class CircleCollider2D final : public Collider2D {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<CircleCollider2D>& Fields();
    float radius() const { return mRadius; }
    void SetRadius(float radius);

protected:
    physics2d::Shape MakeShape(const Vector2& centre, float angle, const Vector2& scale) const override;

private:
    float mRadius = 0.5f;
};

}  // namespace engine
