#pragma once
// Where a scene object sits: its local placement and its place in the hierarchy. Every scene
// object has exactly one, made with it and destroyed with it.
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform final : public Component {
public:
    const Vector3& localPosition() const { return mLocalPosition; }
    void SetLocalPosition(const Vector3& position) { mLocalPosition = position; }
    const Vector3& localEulerAngles() const { return mLocalEulerAngles; }
    void SetLocalEulerAngles(const Vector3& angles) { mLocalEulerAngles = angles; }
    const Vector3& localScale() const { return mLocalScale; }
    void SetLocalScale(const Vector3& scale) { mLocalScale = scale; }

    // nullptr makes the object a root. The object becomes the parent's last child; a parent
    // inside the object's own subtree is refused. Activity follows the new parent.
    void SetParent(Transform* parent);
    Transform* parent() const { return mParent; }
    int childCount() const { return static_cast<int>(mChildren.size()); }
    // nullptr when out of range.
    Transform* GetChild(int index) const;
    // "a/b/c" below this transform, by exact names, active or not; nullptr if any step is missing.
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;

    void Detach();

    Vector3 mLocalPosition;
    Vector3 mLocalEulerAngles;
    Vector3 mLocalScale{1, 1, 1};
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
};

}  // namespace engine
