#pragma once
// A 2D box collider: a size in the object's local units around its offset.
#include "engine/physics/Collider2D.h"

namespace engine {

template <class>
class FieldTable;

class BoxCollider2D final : public Collider2D {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<BoxCollider2D>& Fields();
    const Vector2& size() const { return mSize; }
    void SetSize(const Vector2& size);

protected:
    physics2d::Shape MakeShape(const Vector2& centre, float angle, const Vector2& scale) const override;

private:
    Vector2 mSize{1, 1};
};

}  // namespace engine
