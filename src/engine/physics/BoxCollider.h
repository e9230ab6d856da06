#pragma once
// A box collider: a centre and a size in the object's local units.
#include "engine/physics/Collider.h"

namespace engine {

template <class>
class FieldTable;

class BoxCollider final : public Collider {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<BoxCollider>& Fields();
    const Vector3& center() const { return mCenter; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return mSize; }
    void SetSize(const Vector3& size);

protected:
    std::optional<collision::Shape> BuildShape(const Vector3& scale) const override;
    Vector3 localCenter() const override { return mCenter; }

private:
    Vector3 mCenter;
    Vector3 mSize{1, 1, 1};
};

}  // namespace engine
