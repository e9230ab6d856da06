// The collision module's world: Bullet's collision module behind the collision interface, and the
// module's one exported entry point.
#include <algorithm>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/physics/CollisionInterface.h"
#include "engine/physics/bullet/BroadphaseReach.h"
#include "engine/physics/bullet/BulletCasts.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletShapes.h"

namespace engine::collision {

class Object {
public:
    explicit Object(void* owner) { body.setUserPointer(owner); }

    btCollisionObject body;
    std::unique_ptr<btCollisionShape> shape;
};

namespace {
// Bullet's detection pass first bounds every object in the world again, moved or not. Here each
// object is bounded as it joins and as it moves, so the pass skips that walk over every object:
// with most objects at rest it was a third of a step.
class PlacedWorld final : public btCollisionWorld {
public:
    using btCollisionWorld::btCollisionWorld;
    void updateAabbs() override {}
};

int TriggerFlags(bool trigger) { return trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0; }

class BulletWorld final : public World {
public:
    BulletWorld() : mDispatcher(&mConfiguration), mWorld(&mDispatcher, &mBroadphase, &mConfiguration) {}

    Object* NewObject(void* owner) override { return new Object(owner); }

    void DeleteObject(Object* object) override {
        if (object != nullptr && InWorld(*object)) Take(*object);
        delete object;
    }

    void SetShape(Object& object, const Shape* shape) override {
        object.shape = shape != nullptr ? BuildShape(*shape) : nullptr;
        object.body.setCollisionShape(object.shape.get());
    }

    bool InWorld(const Object& object) const override { return object.body.getBroadphaseHandle() != nullptr; }

    void Insert(Object& object, const Pose& pose, int group, bool trigger) override {
        object.body.setCollisionFlags(TriggerFlags(trigger));
        object.body.setWorldTransform(ToBullet(pose));
        mWorld.addCollisionObject(&object.body, group, -1);
    }

    void Take(Object& object) override { mWorld.removeCollisionObject(&object.body); }

    void SetTrigger(Object& object, bool trigger) override { object.body.setCollisionFlags(TriggerFlags(trigger)); }

    void MoveAll(std::span<const Move> moves) override {
        for (const Move& move : moves) {
            move.object->body.setWorldTransform(ToBullet(move.pose));
            mWorld.updateSingleAabb(&move.object->body);
        }
    }

    bool Box(const Object& object, glm::vec3& low, glm::vec3& high) const override {
        if (!object.shape) return false;
        btVector3 lo;
        btVector3 hi;
        object.shape->getAabb(object.body.getWorldTransform(), lo, hi);
        low = FromBullet(lo);
        high = FromBullet(hi);
        return true;
    }

    void Detect(std::vector<Pair>& touching) override {
        // Bullet keeps a manifold's points from earlier steps until they drift past a threshold,
        // so a point made while the shapes overlapped can still read as touching after they
        // parted. Only the points this step's detection finds tell whether a pair touches now.
        for (int i = 0; i < mDispatcher.getNumManifolds(); ++i)
            mDispatcher.getManifoldByIndexInternal(i)->clearManifold();
        mWorld.performDiscreteCollisionDetection();
        touching.clear();
        const int manifolds = mDispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* manifold = mDispatcher.getManifoldByIndexInternal(i);
            bool touches = false;
            for (int p = 0; p < manifold->getNumContacts() && !touches; ++p)
                touches = manifold->getContactPoint(p).getDistance() <= 0;
            if (touches) touching.push_back({Owner(manifold->getBody0()), Owner(manifold->getBody1())});
        }
    }

    float Reach(const glm::vec3& origin) const override {
        if (mWorld.getNumCollisionObjects() == 0) return 0;
        return BroadphaseReach(mBroadphase, ToBullet(origin));
    }

    void Raycast(const glm::vec3& from, const glm::vec3& to, float length, const Filter& filter, bool all,
                 std::vector<Hit>& hits) override {
        CastRay(mWorld, ToBullet(from), ToBullet(to), length, filter, all, hits);
    }

    void Sweep(const Shape& shape, const Pose& start, const glm::vec3& end, float length, const Filter& filter,
               bool all, std::vector<Hit>& hits) override {
        const std::unique_ptr<btCollisionShape> swept = BuildShape(shape);
        const btTransform from = ToBullet(start);
        btTransform to = from;
        to.setOrigin(ToBullet(end));
        CastShape(mWorld, static_cast<const btConvexShape&>(*swept), from, to, length, filter, all, hits);
    }

    Pose Segment(const glm::vec3& a, const glm::vec3& b, float& length) const override {
        const btVector3 from = ToBullet(a);
        const btVector3 to = ToBullet(b);
        const btVector3 axis = to - from;
        length = axis.length();
        // Bullet's capsule stands along Y; a turn puts that axis from one cap centre to the other.
        const btQuaternion turn =
            length > 1e-6f ? shortestArcQuat(btVector3(0, 1, 0), axis / length) : btQuaternion::getIdentity();
        const btVector3 middle = (from + to) * 0.5f;
        return {FromBullet(middle), glm::quat(turn.w(), turn.x(), turn.y(), turn.z())};
    }

private:
    btDefaultCollisionConfiguration mConfiguration;
    btCollisionDispatcher mDispatcher;
    btDbvtBroadphase mBroadphase;
    PlacedWorld mWorld;
};
}  // namespace

}  // namespace engine::collision

extern "C" __attribute__((visibility("default"))) engine::collision::World* qo_collision_create_world() {
    return new engine::collision::BulletWorld;
}
