/*
 * Sets up colliders on the object and turns its contacts into tagged callbacks. The Init methods
 * for a single shape find or add the component and make it the only managed one, so SetIsTrigger
 * then reaches just that collider. A sector is computed as plain vertex and index lists, stored in
 * a mesh, and its points are passed to the mesh collider. Contact events end in the GameObject
 * overload of Report, which matches the other side's tag against this object's list.
 */
#include "scene/physics/ColliderCall.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {
namespace {

template <class C>
C& FirstOrAdded(engine::GameObject& object) {
    if (C* present = object.GetComponent<C>()) return *present;
    return *object.AddComponent<C>();
}

}  // namespace

void ColliderCall::SetIsTrigger(bool trigger) {
    // Changes the colliders managed at this moment; one managed later keeps its own flag until
    // this is called again.
    for (engine::Collider* collider : colliders()) collider->SetIsTrigger(trigger);
}

void ColliderCall::OpenColliderCheck() {
    auto& body = FirstOrAdded<engine::Rigidbody>(*gameObject());
    m_Rigidbody = &body;
    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    body.SetUseGravity(false);
}

// Dropping the old entries only ends their management: those colliders stay on the object with
// their settings.
template <class C>
void ColliderCall::Manage(C& collider) {
    m_Collider.clear();
    m_Collider.emplace_back(&collider);
}

void ColliderCall::InitCapsuleCollider(float radius, float height, const engine::Vector3& center) {
    auto& capsule = FirstOrAdded<engine::CapsuleCollider>(*gameObject());
    Manage(capsule);
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetCenter(center);
}

void ColliderCall::InitBoxCollider(float scale_x, float scale_y, float scale_z, const engine::Vector3& center) {
    auto& box = FirstOrAdded<engine::BoxCollider>(*gameObject());
    Manage(box);
    box.SetSize({scale_x, scale_y, scale_z});
    box.SetCenter(center);
}

void ColliderCall::InitSelfCollider() {
    for (engine::Collider* collider : gameObject()->GetComponents<engine::Collider>()) m_Collider.emplace_back(collider);
}

// Vertices form four blocks of n: top arc, top centre, bottom arc, bottom centre. Centres are
// repeated so that a block's offset plus i addresses matching points. With 2 segments n is 3 and
// the blocks start at 0, 3, 6 and 9.
void ColliderCall::BuildSector(float radius, float angle, float height, int segments,
                               std::vector<engine::Vector3>& vertices, std::vector<int>& triangles) {
    // A count of 0 or less would leave no arc step (or index before the list): one step instead.
    const int s = std::max(segments, 1);
    const int n = s + 1;
    const double spread = angle * std::numbers::pi / 180.0;
    const double step = spread / s;
    // Angles start at +X, so +Z is 90 degrees. An angle of 90 in 2 steps puts the arc points at
    // 45, 90 and 135 degrees.
    const double first = std::numbers::pi / 2 - spread / 2;
    vertices.assign(static_cast<std::size_t>(4 * n), {});
    for (int i = 0; i <= s; ++i) {
        const double theta = first + i * step;
        const auto x = static_cast<float>(radius * std::cos(theta));
        const auto z = static_cast<float>(radius * std::sin(theta));
        vertices[i] = {x, height, z};
        vertices[n + i] = {0, height, 0};
        vertices[2 * n + i] = {x, 0, z};
        vertices[3 * n + i] = {0, 0, 0};
    }
    triangles.clear();
    for (int i = 0; i < s; ++i) {
        // Per step: one top triangle, one bottom triangle and two for the curved wall. The index
        // order makes the faces wind outward; swapping two indices would flip a face.
        triangles.insert(triangles.end(), {i, n + i + 1, i + 1});
        triangles.insert(triangles.end(), {2 * n + i, 2 * n + i + 1, 3 * n + i + 1});
        triangles.insert(triangles.end(), {i, i + 1, 2 * n + i + 1});
        triangles.insert(triangles.end(), {i, 2 * n + i + 1, 2 * n + i});
    }
    // The flat walls at both ends of the arc. With 2 segments they are 0-9-3, 0-6-9 and 2-5-11,
    // 2-11-8, which makes 12 triangles in all.
    triangles.insert(triangles.end(), {0, 3 * n, n, 0, 2 * n, 3 * n});
    triangles.insert(triangles.end(), {s, 2 * n - 1, 4 * n - 1, s, 4 * n - 1, 3 * n - 1});
}

void ColliderCall::InitSectorCollider(float radius, float angle, float height, int segments) {
    auto& meshCollider = FirstOrAdded<engine::MeshCollider>(*gameObject());
    Manage(meshCollider);
    meshCollider.SetConvex(true);
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    BuildSector(radius, angle, height, segments, vertices, triangles);
    // Replaces the mesh of an earlier call, so a pointer taken from sectorMesh() before must not
    // be kept.
    mSectorMesh = std::make_shared<engine::Mesh>();
    mSectorMesh->SetVertices(std::move(vertices));
    mSectorMesh->SetTriangles(std::move(triangles));
    mSectorMesh->RecalculateNormals();
    for (engine::Collider* collider : colliders())
        if (auto* mesh = dynamic_cast<engine::MeshCollider*>(collider)) mesh->SetPoints(mSectorMesh->vertices());
}

void ColliderCall::AddColliderTags(const std::vector<std::string>& tags) {
    m_ColliderTag.insert(m_ColliderTag.end(), tags.begin(), tags.end());
}

// Entries whose collider is gone are skipped but stay in m_Collider, so the result can be shorter
// than the list.
std::vector<engine::Collider*> ColliderCall::colliders() const {
    std::vector<engine::Collider*> live;
    for (const auto& weak : m_Collider)
        if (engine::Collider* collider = weak.get()) live.push_back(collider);
    return live;
}

void ColliderCall::OnCollisionEnter(const engine::Collision& collision) {
    Report(collision.gameObject, onCollisionEnterCall);
}
void ColliderCall::OnCollisionStay(const engine::Collision& collision) {
    Report(collision.gameObject, onCollisionStayCall);
}
void ColliderCall::OnCollisionExit(const engine::Collision& collision) {
    Report(collision.gameObject, onCollisionExitCall);
}

// A null collider becomes a null object, which the other overload ignores.
void ColliderCall::Report(engine::Collider* other, const TagCall& call) const {
    Report(other != nullptr ? other->gameObject() : nullptr, call);
}

void ColliderCall::Report(engine::GameObject* other, const TagCall& call) const {
    if (other == nullptr || other->IsDestroyed()) return;
    if (call && other->layer() == engine::LayerMask::NameToLayer("AirWall")) call("AirWall", 0);
    const auto* peer = other->GetComponent<ColliderCall>();
    if (peer == nullptr) return;
    const std::string& tag = peer->SelfColliderTag;
    if (tag.empty() || !call) return;
    // This object's list alone decides; the peer's list plays no part. A tag listed twice still
    // gives one call.
    if (std::find(m_ColliderTag.begin(), m_ColliderTag.end(), tag) == m_ColliderTag.end()) return;
    // The call may destroy the peer: read its id first.
    const int id = peer->ColliderTagID;
    call(tag, id);
}

}  // namespace Qolibs
