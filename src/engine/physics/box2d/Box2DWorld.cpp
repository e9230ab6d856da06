// The 2D physics module's world: Box2D behind the 2D physics interface, and the module's one
// exported entry point. Bodies and fixtures are Box2D's own, handed out as the interface's opaque
// handles.
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/physics/Physics2DInterface.h"

namespace engine::physics2d {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The handles are the Box2D pointers themselves under another type, so they may only be cast back,
// and they die with the Box2D object.
b2Body* Of(Body* body) { return reinterpret_cast<b2Body*>(body); }
const b2Body* Of(const Body* body) { return reinterpret_cast<const b2Body*>(body); }
b2Fixture* Of(Fixture* fixture) { return reinterpret_cast<b2Fixture*>(fixture); }
b2Vec2 ToBox2D(const glm::vec2& v) { return {v.x, v.y}; }
glm::vec2 FromBox2D(const b2Vec2& v) { return {v.x, v.y}; }
void* Owner(b2Fixture* fixture) { return reinterpret_cast<void*>(fixture->GetUserData().pointer); }

// Box2D's callbacks run inside its calls; they pass each contact on to the engine as its owners.
class Relay final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Relay(Contacts& contacts) : mContacts(contacts) {}

    // Runs while Box2D has its world locked, so a handler must not create or delete bodies or
    // fixtures here.
    void BeginContact(b2Contact* contact) override {
        mContacts.Began(Owner(contact->GetFixtureA()), Owner(contact->GetFixtureB()));
    }

    // Also runs inside DeleteBody and DeleteFixture when a touching contact goes with them, so the
    // owners are still handed out then.
    void EndContact(b2Contact* contact) override {
        mContacts.Ended(Owner(contact->GetFixtureA()), Owner(contact->GetFixtureB()));
    }

    // Box2D asks when a pair's bounds start to overlap or after a Refilter, not every step, so a
    // changed answer needs a Refilter. Fixtures made here keep the default filter bits, which the
    // base test lets through, leaving Ignores to decide.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (mContacts.Ignores(Owner(a), Owner(b))) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }

private:
    Contacts& mContacts;
};

class Box2DWorld final : public World {
public:
    Box2DWorld(Contacts& contacts, glm::vec2 gravity) : mRelay(contacts), mWorld(ToBox2D(gravity)) {
        mWorld.SetContactListener(&mRelay);
        mWorld.SetContactFilter(&mRelay);
    }

    Body* NewDynamicBody(const Placement& placement, const glm::vec2& velocity, float gravityScale) override {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position = ToBox2D(placement.position);
        definition.angle = placement.angle;
        definition.linearVelocity = ToBox2D(velocity);
        definition.gravityScale = gravityScale;
        return reinterpret_cast<Body*>(mWorld.CreateBody(&definition));
    }

    // Stands at the origin without rotation, so shapes placed on it are in world coordinates.
    Body* NewStaticBody() override {
        b2BodyDef definition;
        definition.type = b2_staticBody;
        return reinterpret_cast<Body*>(mWorld.CreateBody(&definition));
    }

    void DeleteBody(Body* body) override { mWorld.DestroyBody(Of(body)); }

    Fixture* NewFixture(Body& body, const Shape& shape, bool sensor, void* owner) override {
        // Declared outside the branches because the definition points at one of them until
        // CreateFixture, which makes its own copy.
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef definition;
        if (shape.kind == Shape::Kind::Box) {
            box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, ToBox2D(shape.centre), shape.angle);
            definition.shape = &box;
        } else {
            circle.m_radius = shape.radius;
            circle.m_p = ToBox2D(shape.centre);
            definition.shape = &circle;
        }
        // Mass follows area: a box with half extents 1 and 0.5 weighs 2 * 1 = 2, so a force of 10
        // adds 5 to its velocity per second. Sensors add mass too.
        definition.density = 1;
        definition.isSensor = sensor;
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(owner);
        return reinterpret_cast<Fixture*>(Of(&body)->CreateFixture(&definition));
    }

    void DeleteFixture(Fixture* fixture) override { Of(fixture)->GetBody()->DestroyFixture(Of(fixture)); }

    glm::vec2 Velocity(const Body& body) const override { return FromBox2D(Of(&body)->GetLinearVelocity()); }

    void SetVelocity(Body& body, const glm::vec2& velocity) override {
        Of(&body)->SetLinearVelocity(ToBox2D(velocity));
    }

    void AddForce(Body& body, const glm::vec2& force) override { Of(&body)->ApplyForceToCenter(ToBox2D(force), true); }

    void SetGravityScale(Body& body, float scale) override { Of(&body)->SetGravityScale(scale); }

    void MoveAll(std::span<const Move> moves) override {
        for (const Move& move : moves) Of(move.body)->SetTransform(ToBox2D(move.placement.position), move.placement.angle);
    }

    void Refilter(std::span<Fixture* const> fixtures) override {
        for (Fixture* fixture : fixtures) {
            Of(fixture)->Refilter();
            // Contacts between sleeping bodies are not updated, so a pair that may now collide
            // would wait for something to wake it.
            Of(fixture)->GetBody()->SetAwake(true);
        }
    }

    // placements is filled by index and needs room for each body. touching is rebuilt from the
    // contact list, one entry per touching contact, sensors included.
    void Step(float seconds, std::span<Body* const> bodies, std::span<Placement> placements,
              std::vector<Pair>& touching) override {
        mWorld.Step(seconds, kVelocityIterations, kPositionIterations);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            placements[i] = {FromBox2D(Of(bodies[i])->GetPosition()), Of(bodies[i])->GetAngle()};
        }
        touching.clear();
        for (b2Contact* contact = mWorld.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
            // The list also holds pairs whose bounds overlap while their shapes do not touch.
            if (contact->IsTouching()) touching.push_back({Owner(contact->GetFixtureA()), Owner(contact->GetFixtureB())});
        }
    }

private:
    // Declared before the world so that it outlives it: the world keeps a bare pointer to it.
    Relay mRelay;
    b2World mWorld;
};
}  // namespace

}  // namespace engine::physics2d

// C linkage and default visibility let the name be looked up in the loaded module. The caller owns
// the world, and contacts must outlive it, as the relay holds a reference.
extern "C" __attribute__((visibility("default"))) engine::physics2d::World* qo_physics2d_create_world(
        engine::physics2d::Contacts& contacts, glm::vec2 gravity) {
    return new engine::physics2d::Box2DWorld(contacts, gravity);
}
