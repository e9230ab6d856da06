#pragma once
// Where a scene object sits: its local placement (position, rotation, scale) and its place in the
// hierarchy, and the world placement composed from the parents' matrices. Every scene object has
// exactly one, made with it and destroyed with it (an interface object's is a RectTransform, which
// takes the plain one's place). Each change of a transform's children (one added, removed or moved
// among them) is told to the children hook, so that a canvas above walks only what changed.
// Removing a child costs the same however many siblings it has: it leaves a hole in the child
// list that the next read of the list closes up. A child knows its place by a number (see
// ListGaps.h), so closing up renumbers few children when those left stand mostly together
// (children removed in the order they were added cost no walk of those left). The world
// placement is kept once composed and composed again only after the transform or one of its
// parents moved: a transform marked out of date has every transform below it marked too, so a
// move stops marking where it meets a mark.
// Main thread only, like the whole scene.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/PlacementStamp.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
public:
    const Vector3& localPosition() const { return mLocalPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return mLocalRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    // The angles last set read back as set (a tween may pass 360); otherwise those of the rotation.
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& angles);
    const Vector3& localScale() const { return mLocalScale; }
    void SetLocalScale(const Vector3& scale);

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& world) { SetRotation(Quaternion::Euler(world)); }
    // The product of the scales of the transform and its parents.
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(const Vector3& world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }
    // Rotation only.
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& local) const { return localToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(const Vector3& world) const { return worldToLocalMatrix().MultiplyVector(world); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Turns by Euler angles about the transform's own axes or the world's.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    // Moves along the transform's own axes (rotation only, not scale) or the world's.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    // Turns about a world axis through a world point: the position swings around the point and
    // the rotation turns with it. A zero axis changes nothing.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns the forward axis towards a world point, up as near `worldUp` as the direction allows.
    // A zero direction keeps the rotation; a direction along worldUp takes another up axis.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());

    // nullptr makes the object a root. The object becomes the parent's last child; a parent
    // inside the object's own subtree is refused. Activity follows the new parent. The local
    // placement is kept unless worldPositionStays, which keeps the world placement instead.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    Transform* parent() const { return mParent; }
    // The topmost ancestor, or this transform.
    Transform& root();
    int childCount() const { return static_cast<int>(children().size()); }
    // nullptr when out of range.
    Transform* GetChild(int index) const;
    // "a/b/c" below this transform, by exact names, active or not; nullptr if any step is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // The place among the parent's children (or among the roots), which sets the drawing order.
    int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Told of the transform whose children were added, removed or reordered; nullptr for none.
    // The canvas update sets it when it starts, before any canvas keeps a drawing order.
    using ChildrenHook = void (*)(const Transform& parent);
    static void SetChildrenHook(ChildrenHook hook);

protected:
    // The local placement was set: nothing to follow for a plain transform.
    virtual void PlacementChanged() {}
    // The local rotation or scale was set, the local position left as it was.
    virtual void TurnedOrScaled() { PlacementChanged(); }
    // Moved to another parent, the local placement kept unless worldPositionStays.
    virtual void ParentReplaced(bool worldPositionStays) { PlacementChanged(); }
    // Sets the local scale and marks the world placement out of date; false, and nothing done,
    // when it is the scale already. The hook is the caller's to run, so that a kind of transform
    // that knows its own can run it without a virtual call.
    bool AssignLocalScale(const Vector3& scale) {
        if (mLocalScale == scale) return false;
        mLocalScale = scale;
        Moved();
        return true;
    }

private:
    friend class GameObject;

    void Detach();
    void TakePlaceOf(Transform& old);
    // The children in order, the holes that removals left closed up.
    const std::vector<Transform*>& children() const {
        if (mHoles != 0) CloseHoles();
        return mChildren;
    }
    void CloseHoles() const;
    // Renumbers the slots of the children from index `first` of the list on.
    void NumberSlots(size_t first) const;
    // This transform's index in the parent's list, holes counted.
    size_t IndexInParent() const { return mSlot - mParent->mFirstSlot; }
    void ChildrenChanged() const;
    // The local placement or the parent changed: the world placement here and below is out of date.
    // Inline, as a rectangle scaled every frame comes here every frame: its mark, left since the
    // last composition, ends the walk before it starts.
    void Moved() {
        PlacementStamp::Bump();
        if (!mWorldOutOfDate) MarkWorldOutOfDate();
    }
    void MarkWorldOutOfDate();
    // The world placement composed from the parent's, if out of date.
    void ComposeWorld() const;

    // What a scale, a turn or a move reads and marks comes first, the world out-of-date mark
    // beside the scale, so that a frame of a scaling rectangle touches one line of this object's
    // own state.
    Vector3 mLocalScale{1, 1, 1};
    // The world placement as last composed (below) is valid while this is false, the inverse
    // matrix while mInverseOutOfDate is false too.
    mutable bool mWorldOutOfDate = true;
    mutable bool mInverseOutOfDate = true;
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    std::optional<Vector3> mEulerHint;
    Transform* mParent = nullptr;
    // In order; a removed child's slot holds nullptr until CloseHoles, which every read runs first.
    mutable std::vector<Transform*> mChildren;
    mutable int mHoles = 0;
    // The number of the slot mChildren begins with.
    mutable size_t mFirstSlot = 0;
    // This transform's slot number in the parent's mChildren, holes counted.
    mutable size_t mSlot = 0;
    // The world placement as last composed; see mWorldOutOfDate.
    mutable Matrix4x4 mWorldMatrix;
    mutable Matrix4x4 mWorldInverse;
    mutable Quaternion mWorldRotation;
    mutable Vector3 mWorldScale;
};

}  // namespace engine
