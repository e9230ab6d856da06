/*
 * Composes world values component by component, walking the parent chain afresh on each call and
 * storing nothing. The setters undo the getters' sums to find the local value, so both rest on the
 * same parent values. Re-parenting reads the world placement first, then runs it back through the
 * setters.
 */
#include "engine/scene/TransformSpace.h"

namespace engine {
namespace {

Vector3 Add(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Sub(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero scale gives 0 on that axis instead of infinity or NaN.
Vector3 Div(const Vector3& a, const Vector3& b) {
    auto part = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {part(a.x, b.x), part(a.y, b.y), part(a.z, b.z)};
}

}  // namespace

Vector3 TransformSpace::LossyScale(const Transform& transform) {
    Vector3 scale = transform.localScale();
    for (const Transform* p = transform.parent(); p; p = p->parent()) scale = Mul(scale, p->localScale());
    return scale;
}

Vector3 TransformSpace::Position(const Transform& transform) {
    const Transform* parent = transform.parent();
    if (!parent) return transform.localPosition();
    // The parent's full scale stretches the offset: parent at 10, scale 2, local 3 gives 10 + 2 *
    // 3 = 16, and SetPosition turns 16 back into 3.
    return Add(Position(*parent), Mul(LossyScale(*parent), transform.localPosition()));
}

void TransformSpace::SetPosition(Transform& transform, const Vector3& world) {
    const Transform* parent = transform.parent();
    if (!parent) {
        transform.SetLocalPosition(world);
        return;
    }
    transform.SetLocalPosition(Div(Sub(world, Position(*parent)), LossyScale(*parent)));
}

Vector3 TransformSpace::EulerAngles(const Transform& transform) {
    const Transform* parent = transform.parent();
    if (!parent) return transform.localEulerAngles();
    return Add(EulerAngles(*parent), transform.localEulerAngles());
}

void TransformSpace::SetEulerAngles(Transform& transform, const Vector3& world) {
    const Transform* parent = transform.parent();
    transform.SetLocalEulerAngles(parent ? Sub(world, EulerAngles(*parent)) : world);
}

void TransformSpace::SetParentKeepWorld(Transform& transform, Transform* parent) {
    // Read before SetParent, which keeps the local values: afterwards the same calls would compose
    // with the new parent.
    const Vector3 position = Position(transform);
    const Vector3 euler = EulerAngles(transform);
    const Vector3 scale = LossyScale(transform);
    transform.SetParent(parent);
    SetPosition(transform, position);
    SetEulerAngles(transform, euler);
    transform.SetLocalScale(parent ? Div(scale, LossyScale(*parent)) : scale);
}

}  // namespace engine
