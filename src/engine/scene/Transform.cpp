/*
 * Keeps the parent and child links of scene objects and derives world placement from local values
 * on demand. World setters convert through the parent and end in the local setters.
 * MarkWorldOutOfDate marks a subtree, and ComposeWorld recomputes a marked transform, parents
 * first, when a world value is read. Children are addressed by slot number: a removal leaves a
 * null hole, so the siblings keep their numbers until CloseHoles packs the list. SetParent ties
 * both sides together, as it reads the world placement before it relinks and can restore it
 * afterwards.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ListGaps.h"
#include "engine/scene/ParentStamp.h"
#include "engine/scene/PlacementStamp.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {
namespace {
Transform::ChildrenHook gChildrenHook = nullptr;
}  // namespace

void Transform::SetChildrenHook(ChildrenHook hook) { gChildrenHook = hook; }

void Transform::SetLocalPosition(const Vector3& position) {
    // Nothing moved: nothing below or watching has to hear of it.
    if (mLocalPosition == position) return;
    mLocalPosition = position;
    Moved();
    PlacementChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    mLocalRotation = rotation;
    // The stored angles no longer describe this rotation; without the reset localEulerAngles would
    // go on returning them.
    mEulerHint.reset();
    Moved();
    TurnedOrScaled();
}

// Angles set as Euler angles come back exactly as given: 370 degrees reads as 370, although the
// quaternion alone cannot tell it from 10.
Vector3 Transform::localEulerAngles() const { return mEulerHint ? *mEulerHint : mLocalRotation.eulerAngles(); }

void Transform::SetLocalEulerAngles(const Vector3& angles) {
    mLocalRotation = Quaternion::Euler(angles);
    mEulerHint = angles;
    Moved();
    TurnedOrScaled();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (AssignLocalScale(scale)) TurnedOrScaled();
}

void Transform::MarkWorldOutOfDate() {
    // A mark here means every transform below is marked already.
    if (mWorldOutOfDate) return;
    mWorldOutOfDate = true;
    for (Transform* child : mChildren) {
        // Null entries are the holes left by removed children.
        if (child != nullptr) child->MarkWorldOutOfDate();
    }
}

void Transform::ComposeWorld() const {
    if (!mWorldOutOfDate) return;
    const Matrix4x4 local = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
    if (mParent != nullptr) {
        // Composing the parent first brings the ancestors up to date as well, which is what lets
        // MarkWorldOutOfDate stop at a transform already marked.
        mParent->ComposeWorld();
        mWorldMatrix = mParent->mWorldMatrix * local;
        mWorldRotation = mParent->mWorldRotation * mLocalRotation;
        // A product per axis: parent scale (2, 1, 1) and local scale (3, 1, 1) give (6, 1, 1).
        // Skew from a rotated child under an unevenly scaled parent shows in the matrix only.
        mWorldScale = Vector3::Scale(mParent->mWorldScale, mLocalScale);
    } else {
        mWorldMatrix = local;
        mWorldRotation = mLocalRotation;
        mWorldScale = mLocalScale;
    }
    mWorldOutOfDate = false;
    // The inverse is not computed here but on the first call of worldToLocalMatrix, so placements
    // that never need it don't pay for it.
    mInverseOutOfDate = true;
}

Vector3 Transform::position() const { return mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition; }

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(mParent ? mParent->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    ComposeWorld();
    return mWorldRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    // Takes the parent's turn off from the left: a world turn of 90 degrees about y under a parent
    // turned 30 about y leaves 60 locally.
    SetLocalRotation(mParent ? Quaternion::Inverse(mParent->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
    ComposeWorld();
    return mWorldScale;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    ComposeWorld();
    return mWorldMatrix;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    ComposeWorld();
    if (mInverseOutOfDate) {
        mWorldInverse = mWorldMatrix.inverse();
        mInverseOutOfDate = false;
    }
    return mWorldInverse;
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplied on the right, the turn is about the object's own axes; on the left, as below,
        // it is about the world's.
        SetLocalRotation(mLocalRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // The offset from the point is turned, then the object itself: at (1, 0, 0), half a turn about
    // y around the origin leads to (-1, 0, 0), facing the other way.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // A point at the object's own place gives no direction: the rotation stays.
    if (glm::length(direction.glm()) <= 1e-6f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Nothing moves into or out of an object that is being torn down.
    if (parent == mParent || tearingDown() || (parent != nullptr && parent->tearingDown())) return;
    // Walks up from the new parent. Meeting this transform there would close a loop, and each walk
    // along mParent, such as root, would never end.
    for (auto* ancestor = parent; ancestor != nullptr; ancestor = ancestor->mParent) {
        if (ancestor == this) {
            Debug::LogError("Cannot parent \"" + name() + "\" below its own subtree");
            return;
        }
    }
    // Read before Detach, since all three depend on the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject()->activeInHierarchy();
    Detach();
    mParent = parent;
    ParentStamp::Bump();
    Moved();
    if (parent != nullptr) {
        // Slots count on from mFirstSlot, holes included: with first slot 5 and three entries the
        // new child gets 8, which is index 3.
        mSlot = parent->mFirstSlot + parent->mChildren.size();
        parent->mChildren.push_back(this);
        parent->ChildrenChanged();
    } else {
        SceneRegistry::Instance().AddRoot(gameObject());
    }
    // When the world placement is not kept, the local values stand and apply relative to the new
    // parent.
    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives 3. An axis the parent scales to 0 has no
        // answer, so it gets 0 instead of a division by zero.
        auto part = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
        mLocalScale = {part(worldScale.x, parentScale.x), part(worldScale.y, parentScale.y),
                       part(worldScale.z, parentScale.z)};
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    ParentReplaced(worldPositionStays);
    // Synced only if the move changed the active state, as when an active object goes below an
    // inactive one.
    if (gameObject()->activeInHierarchy() != wasActive) gameObject()->SyncHierarchy();
    gameObject()->BroadcastParentChanged();
}

// Leaves the transform neither under a parent nor among the roots, so the caller has to give it a
// new place, as SetParent does.
void Transform::Detach() {
    if (mParent != nullptr) {
        Transform& parent = *std::exchange(mParent, nullptr);
        // The entry is emptied and not erased, so no sibling needs a new slot. Of five entries,
        // the second removal leaves the holes (4 is not above 5) and the third closes them (6 is).
        parent.mChildren[mSlot - parent.mFirstSlot] = nullptr;
        // Closing up once holes are the larger part keeps a list that nobody reads from growing
        // without bound, and still costs each removal a constant share.
        if (++parent.mHoles * 2 > static_cast<int>(parent.mChildren.size())) parent.CloseHoles();
        parent.ChildrenChanged();
    } else {
        SceneRegistry::Instance().RemoveRoot(gameObject());
    }
}

void Transform::TakePlaceOf(Transform& old) {
    mLocalPosition = old.mLocalPosition;
    mLocalRotation = old.mLocalRotation;
    mEulerHint = old.mEulerHint;
    mLocalScale = old.mLocalScale;
    mParent = std::exchange(old.mParent, nullptr);
    mSlot = old.mSlot;
    // Travels with the children, because their slot numbers are counted from it.
    mFirstSlot = old.mFirstSlot;
    mChildren = std::move(old.mChildren);
    mHoles = std::exchange(old.mHoles, 0);
    for (Transform* child : mChildren) {
        if (child != nullptr) child->mParent = this;
    }
    // The taken children may hold composed placements under a transform that has none yet: the
    // walk is forced past this transform's own mark.
    PlacementStamp::Bump();
    mWorldOutOfDate = false;
    MarkWorldOutOfDate();
    if (mParent != nullptr) {
        // The old transform's entry now points here, which keeps the order among the siblings.
        mParent->mChildren[IndexInParent()] = this;
        mParent->ChildrenChanged();
    }
}

void Transform::CloseHoles() const {
    // The callback stores each child's new slot, so that mSlot minus mFirstSlot stays its index in
    // the list.
    mFirstSlot = CloseGaps(mChildren, mFirstSlot, [](Transform& child, size_t slot) { child.mSlot = slot; });
    mHoles = 0;
}

void Transform::NumberSlots(size_t first) const {
    // Dereferences each entry from the first one on, so there must be no holes in that range.
    for (size_t slot = first; slot < mChildren.size(); ++slot) mChildren[slot]->mSlot = mFirstSlot + slot;
}

void Transform::ChildrenChanged() const {
    if (gChildrenHook != nullptr) gChildrenHook(*this);
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->mParent != nullptr) top = top->mParent;
    return *top;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children()[static_cast<size_t>(index)];
}

// Follows one name per step, split at slashes, and takes the first child that matches without
// going back: for "a/b" with two children named "a", only the first is searched for "b". Inactive
// children are found too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    for (;;) {
        const auto slash = path.find('/');
        const auto step = path.substr(0, slash);
        const auto& children = current->children();
        const auto found = std::find_if(children.begin(), children.end(),
                                        [step](const Transform* child) { return child->name() == step; });
        if (found == children.end()) return nullptr;
        if (slash == std::string_view::npos) return *found;
        path.remove_prefix(slash + 1);
        current = *found;
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the transform itself, so it counts as a child of itself.
    for (const Transform* node = this; node != nullptr; node = node->mParent) {
        if (node == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (mParent == nullptr) {
        const auto& roots = SceneRegistry::Instance().roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
    }
    // Holes count in the slot numbers: with a hole at index 1, the second remaining child would
    // report 2 and not 1.
    if (mParent->mHoles != 0) mParent->CloseHoles();
    return static_cast<int>(IndexInParent());
}

void Transform::SetSiblingIndex(int index) {
    if (mParent == nullptr) {
        SceneRegistry::Instance().MoveRoot(gameObject(), index);
        return;
    }
    const auto& siblings = mParent->children();
    const auto from = static_cast<std::ptrdiff_t>(IndexInParent());
    const auto to = std::clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings) - 1);
    if (from == to) return;
    const auto at = mParent->mChildren.begin();
    // The rotation shifts the entries between both places by one. In A B C D, moving 0 to 2 gives
    // B C A D, and moving 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(at + from, at + from + 1, at + to + 1);
    } else {
        std::rotate(at + to, at + from, at + from + 1);
    }
    // Entries before the lower of the two places did not move and keep their numbers.
    mParent->NumberSlots(static_cast<size_t>(std::min(from, to)));
    mParent->ChildrenChanged();
}

// The largest int is clamped to the last place, for roots in MoveRoot and for children in
// SetSiblingIndex.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

}  // namespace engine
