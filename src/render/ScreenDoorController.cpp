/*
 * Casts one ray per LateUpdate and hands the hit count to one of two passes, chosen by IsDistance.
 * The distance pass keeps its state in LastHitGO; the fade pass keeps it in two tables, moving
 * entries between them as objects are hit or released. Both end in SetTranparency, which writes
 * the materials. The hit slots are reused from frame to frame, so the count has to travel with
 * them.
 */
#include "render/ScreenDoorController.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {
namespace {
using Table = std::vector<ScreenDoorController::Fading>;

// Handles are held across frames, so an object may be gone or marked destroyed by the time it is
// used; both cases come back as null here.
engine::GameObject* Living(const engine::Weak<engine::GameObject>& go) {
    engine::GameObject* object = go.get();
    return object != nullptr && !object->IsDestroyed() ? object : nullptr;
}

// Matches by object identity and gives end() when there is no entry, which FadePass relies on to
// keep an object from being listed twice.
Table::iterator Entry(Table& table, const engine::GameObject* go) {
    return std::find_if(table.begin(), table.end(), [go](const auto& entry) { return entry.go.get() == go; });
}

void Apply(const std::shared_ptr<engine::Material>& material, float transparency) {
    if (material == nullptr) return;
    material->SetFloat(ScreenDoorController::kTransparency, transparency);
    // The keyword is on only below 1, so writing exactly 1 is what switches the effect off again;
    // 0.95 still leaves it on.
    material->SetKeyword(ScreenDoorController::kKeyword, transparency < 1);
}
}  // namespace

void ScreenDoorController::SetTranparency(engine::GameObject* go, float transparency) {
    if (go == nullptr) return;
    if (auto* mesh = go->GetComponent<engine::MeshRenderer>()) {
        Apply(mesh->material(), transparency);
    } else if (auto* skinned = go->GetComponent<engine::SkinnedMeshRenderer>()) {
        for (const auto& material : skinned->materials()) Apply(material, transparency);
    }
}

void ScreenDoorController::Awake() { mCamera = gameObject()->GetComponent<engine::Camera>(); }

// Writes 0 without touching the tables or LastHitGO. In fade mode, an object already in a table
// gets the table's value back at the next pass.
void ScreenDoorController::OnTriggerEnter(engine::Collider* other) {
    if (other != nullptr) SetTranparency(other->gameObject(), 0);
}

void ScreenDoorController::LateUpdate() {
    // Built anew each time from the current pose, so the ray follows movement made in this frame's
    // updates.
    mRay = engine::Ray(transform().position(), transform().forward());
    if (IsDrawLine) {
        engine::Debug::DrawLine(mRay.origin, mRay.origin + mRay.direction * RaycastDistance, {1, 0, 0, 1}, 2);
    }
    const int count = engine::Physics::RaycastNonAlloc(mRay, mRaycastHitsArray, RaycastDistance, CameraCollideLayers);
    if (IsDistance) {
        DistancePass(count);
    } else {
        FadePass(count);
    }
}

void ScreenDoorController::DistancePass(int count) {
    engine::GameObject* last = Living(LastHitGO);
    if (count > 0) {
        engine::Collider* collider = mRaycastHitsArray[0].collider();
        engine::GameObject* hit = collider != nullptr ? collider->gameObject() : nullptr;
        // The previous object is restored before the new one is written, because LastHitGO
        // remembers just one. If the same object is hit again this is skipped and only its value
        // changes.
        if (last != nullptr && last != hit) SetTranparency(last, 1);
        // With RaycastDistance 2, a hit at distance 0.5 gives 0.25 and one at 2 gives 1, so nearer
        // means more see-through.
        SetTranparency(hit, mRaycastHitsArray[0].distance / RaycastDistance);
        LastHitGO = hit;
        return;
    }
    if (last == nullptr) return;
    const auto* box = last->GetComponent<engine::BoxCollider>();
    if (box == nullptr) return;
    // Nothing is hit, yet this object may have moved inside the last one's box. It then stays at 0
    // and remembered, so the test repeats next frame.
    if (box->bounds().Contains(transform().position())) {
        SetTranparency(last, 0);
    } else {
        SetTranparency(last, 1);
        LastHitGO = nullptr;
    }
}

// Reads just the first `count` slots, since the ones after them are not results of this frame's
// cast.
bool ScreenDoorController::HitThisFrame(const engine::GameObject* go, int count) const {
    for (int i = 0; i < count; ++i) {
        const engine::Collider* collider = mRaycastHitsArray[i].collider();
        if (collider != nullptr && collider->gameObject() == go) return true;
    }
    return false;
}

void ScreenDoorController::FadePass(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = mRaycastHitsArray[i].collider();
        if (collider == nullptr) continue;
        engine::GameObject* go = collider->gameObject();
        // A hit object that was recovering goes back to fading out with its present value, so one
        // at 0.6 continues from 0.6 instead of jumping to 1. An object hit through two colliders
        // is found in the fade-out table the second time and not added again.
        if (auto fadingIn = Entry(mFadeInTable, go); fadingIn != mFadeInTable.end()) {
            mFadeOutTable.push_back(*fadingIn);
            mFadeInTable.erase(fadingIn);
        } else if (Entry(mFadeOutTable, go) == mFadeOutTable.end()) {
            mFadeOutTable.push_back({go, 1});
        }
    }
    // The loops below walk this copy because they erase from the live tables, which would
    // invalidate iterators into them.
    mKeys.assign(mFadeOutTable.begin(), mFadeOutTable.end());
    if (count == 0) {
        mFadeInTable.insert(mFadeInTable.end(), mFadeOutTable.begin(), mFadeOutTable.end());
        mFadeOutTable.clear();
        mKeys.clear();
    }
    for (const Fading& key : mKeys) {
        const auto entry = Entry(mFadeOutTable, key.go.get());
        engine::GameObject* go = Living(key.go);
        if (go == nullptr) {
            mFadeOutTable.erase(entry);
        } else if (HitThisFrame(go, count)) {
            entry->transparency = std::max(entry->transparency - TransparencySpeed, 0.0f);
            SetTranparency(go, entry->transparency);
        } else {
            // Copied before the erase, as `entry` no longer refers to this object afterwards.
            mFadeInTable.push_back(*entry);
            mFadeOutTable.erase(entry);
        }
    }
    // Taken after the moves above, so an object released this frame starts rising at once: 0.4
    // becomes 0.45 with a step of 0.05.
    mKeys.assign(mFadeInTable.begin(), mFadeInTable.end());
    for (const Fading& key : mKeys) {
        const auto entry = Entry(mFadeInTable, key.go.get());
        engine::GameObject* go = Living(key.go);
        if (go == nullptr) {
            mFadeInTable.erase(entry);
            continue;
        }
        entry->transparency = std::min(entry->transparency + TransparencySpeed, 1.0f);
        SetTranparency(go, entry->transparency);
        // The final 1 is written before the entry goes, so the material ends fully opaque with its
        // keyword off.
        if (entry->transparency >= 1) mFadeInTable.erase(entry);
    }
}

const engine::FieldTable<ScreenDoorController>& ScreenDoorController::Fields() {
    using S = ScreenDoorController;
    static const auto table = engine::FieldTable<S>()
                                  .Value("CameraCollideLayers", &S::CameraCollideLayers)
                                  .Value("RaycastDistance", &S::RaycastDistance)
                                  .Value("IsDrawLine", &S::IsDrawLine)
                                  .Value("IsDistance", &S::IsDistance)
                                  .Reference("LastHitGO", &S::LastHitGO)
                                  .Value("TransparencySpeed", &S::TransparencySpeed);
    return table;
}

}  // namespace Qolibs
