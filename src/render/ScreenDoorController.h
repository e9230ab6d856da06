#pragma once
// Makes scenery between the camera and what it looks at see-through. After each frame's updates it
// casts a ray of RaycastDistance along its forward axis against CameraCollideLayers into 3 reused
// slots (in the physics world's order) and sets "_Transparency" (1 opaque, 0 see-through) on the
// hit objects' own materials, with the keyword "_SCREENDOOR_TRANSPARENCY" on below 1.
// Distance mode: the first slot's object gets its distance over the ray's length, one object at a
// time; once the ray leaves it, it stays at 0 while its box collider still holds this object, else
// it goes back to 1 and is forgotten. Fade mode: every hit object steps down by TransparencySpeed a
// frame to 0 and, once no longer hit, back up to 1, where it leaves the tables; an object is in at
// most one of the two tables, and destroyed ones are dropped silently. A trigger touching this
// object makes the trigger's object see-through. Main thread only.
#include <array>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ScreenDoorController final : public engine::MonoBehaviour {
public:
    static constexpr const char* kTransparency = "_Transparency";
    static constexpr const char* kKeyword = "_SCREENDOOR_TRANSPARENCY";

    // An object being faded and its transparency now.
    struct Fading {
        engine::Weak<engine::GameObject> go;
        float transparency = 1;
    };

    int CameraCollideLayers = -1;
    float RaycastDistance = 2;
    bool IsDrawLine = false;
    bool IsDistance = true;
    engine::Weak<engine::GameObject> LastHitGO;
    float TransparencySpeed = 0.05f;

    static const engine::FieldTable<ScreenDoorController>& Fields();

    // The object's mesh renderer's own material, else every own material of its skinned mesh
    // renderer; an object with neither is left as it is.
    static void SetTranparency(engine::GameObject* go, float transparency);

    const std::vector<Fading>& fadeInTable() const { return mFadeInTable; }
    const std::vector<Fading>& fadeOutTable() const { return mFadeOutTable; }

    // The frame's pass, run after each frame's updates (public for the benchmark that times it).
    void LateUpdate() override;

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void DistancePass(int count);
    void FadePass(int count);
    bool HitThisFrame(const engine::GameObject* go, int count) const;

    engine::Weak<engine::Camera> mCamera;
    engine::Ray mRay{{0, 0, 0}, {0, 0, 1}};
    std::array<engine::RaycastHit, 3> mRaycastHitsArray;
    std::vector<Fading> mFadeInTable;
    std::vector<Fading> mFadeOutTable;
    std::vector<Fading> mKeys;
};

}  // namespace Qolibs
