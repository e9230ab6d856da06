#pragma once
// Turns the trigger and collision events of its object into script calls with the other side's
// tag and id. An object announces itself through SelfColliderTag and ColliderTagID and listens to
// the tags in its list; objects on the "AirWall" layer are always reported as ("AirWall", 0),
// before (and besides) what their own ColliderCall reports. It also sets up the colliders it
// manages: a capsule, a box, the object's own colliders, or a sector prism as a convex mesh.
// Adding a collider never removes others the object carries. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Collider;
class GameObject;
class Mesh;
class Rigidbody;
}  // namespace engine

namespace Qolibs {

class ColliderCall final : public engine::MonoBehaviour {
public:
    using TagCall = std::function<void(const std::string& tag, int id)>;

    TagCall onTriggerEnterCall;
    TagCall onTriggerStayCall;
    TagCall onTriggerExitCall;
    TagCall onCollisionEnterCall;
    TagCall onCollisionStayCall;
    TagCall onCollisionExitCall;
    std::string SelfColliderTag;
    int ColliderTagID = 0;

    // Sets the trigger flag of every managed collider.
    void SetIsTrigger(bool trigger);
    // Takes or adds the object's body, locks every axis and switches its gravity off.
    void OpenColliderCheck();
    // Each empties the managed list and manages the object's first collider of that kind (added
    // when there is none).
    void InitCapsuleCollider(float radius, float height, const engine::Vector3& center);
    void InitBoxCollider(float scale_x, float scale_y, float scale_z, const engine::Vector3& center);
    // Appends every collider the object has, in component order, without emptying the list.
    void InitSelfCollider();
    // A prism of the given height over a circular sector of the radius, opening angle/2 to each
    // side of local +Z, made of `segments` arc steps (at least 1).
    void InitSectorCollider(float radius, float angle, float height, int segments);
    void AddColliderTags(const std::vector<std::string>& tags);

    const std::vector<std::string>& colliderTags() const { return m_ColliderTag; }
    std::vector<engine::Collider*> colliders() const;
    engine::Rigidbody* rigidbody() const { return m_Rigidbody.get(); }
    // The sector's mesh, nullptr before InitSectorCollider.
    const engine::Mesh* sectorMesh() const { return mSectorMesh.get(); }

    // The sector's vertices and triangle indices, as InitSectorCollider builds them.
    static void BuildSector(float radius, float angle, float height, int segments, std::vector<engine::Vector3>& vertices,
                            std::vector<int>& triangles);

protected:
    void OnTriggerEnter(engine::Collider* other) override { Report(other, onTriggerEnterCall); }
    void OnTriggerStay(engine::Collider* other) override { Report(other, onTriggerStayCall); }
    void OnTriggerExit(engine::Collider* other) override { Report(other, onTriggerExitCall); }
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Report(engine::Collider* other, const TagCall& call) const;
    void Report(engine::GameObject* other, const TagCall& call) const;
    template <class C>
    void Manage(C& collider);

    std::vector<std::string> m_ColliderTag;
    engine::Weak<engine::Rigidbody> m_Rigidbody;
    std::vector<engine::Weak<engine::Collider>> m_Collider;
    std::shared_ptr<engine::Mesh> mSectorMesh;
};

}  // namespace Qolibs
