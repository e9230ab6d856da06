#pragma once
// The narrow interface between the engine's 2D physics and the 2D physics module, the one shared
// library that links Box2D (physics/box2d/); the engine opens it when the first 2D body or collider
// joins, so a run without 2D physics never loads Box2D. Plain values and glm only: the module needs
// nothing of the executable and the engine includes no Box2D header. The engine's batches (the
// bodies placed before a step, the step with its read-back and touching pairs, a refilter) are one
// call each; a fixture is made or dropped only when its collider changed. The world owns its bodies
// and each body its fixtures; a fixture's owner (the engine's collider) is opaque to the module and
// comes back in contact calls and pairs. Main thread only, like the engine's 2D world.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::physics2d {

class Body;
class Fixture;

// Where a body stands: its origin and its turn in radians.
struct Placement {
    glm::vec2 position{};
    float angle = 0;
};

// A shape in its body's frame, in world units.
struct Shape {
    enum class Kind : uint8_t { Box, Circle };
    Kind kind = Kind::Circle;
    glm::vec2 centre{};
    // A box's turn (radians) and half sides.
    float angle = 0;
    glm::vec2 halfExtents{};
    // A circle's.
    float radius = 0;
};

// Two owners whose fixtures touch, in the module's order.
struct Pair {
    void* a = nullptr;
    void* b = nullptr;
};

// What the engine hears from the world. Called inside the world's calls (a step, a fixture or body
// dropped), where the world may not be changed.
class Contacts {
public:
    // Whether the two owners' fixtures never touch.
    virtual bool Ignores(void* a, void* b) = 0;
    virtual void Began(void* a, void* b) = 0;
    virtual void Ended(void* a, void* b) = 0;

protected:
    ~Contacts() = default;
};

class World {
public:
    struct Move {
        Body* body;
        Placement placement;
    };

    virtual ~World() = default;

    virtual Body* NewDynamicBody(const Placement& placement, const glm::vec2& velocity, float gravityScale) = 0;
    // A body that never moves but where it is placed, at the origin until then.
    virtual Body* NewStaticBody() = 0;
    // Its fixtures go with it, their touching contacts ended through Contacts::Ended.
    virtual void DeleteBody(Body* body) = 0;
    // A fixture of density 1 on the body; a sensor touches but stops nothing.
    virtual Fixture* NewFixture(Body& body, const Shape& shape, bool sensor, void* owner) = 0;
    // Its touching contacts end here, through Contacts::Ended.
    virtual void DeleteFixture(Fixture* fixture) = 0;

    virtual glm::vec2 Velocity(const Body& body) const = 0;
    virtual void SetVelocity(Body& body, const glm::vec2& velocity) = 0;
    // A force through the body's centre for the next step only; wakes the body.
    virtual void AddForce(Body& body, const glm::vec2& force) = 0;
    virtual void SetGravityScale(Body& body, float scale) = 0;

    // New placements, in order.
    virtual void MoveAll(std::span<const Move> moves) = 0;
    // The fixtures' contacts are filtered again at the next step, and their bodies woken, in order.
    virtual void Refilter(std::span<Fixture* const> fixtures) = 0;
    // One step; then each of the bodies' placements, and the touching pairs in place of what
    // touching held.
    virtual void Step(float seconds, std::span<Body* const> bodies, std::span<Placement> placements,
                      std::vector<Pair>& touching) = 0;
};

// The module's one entry point: a new world under that gravity that tells contacts what happens,
// owned by the caller.
using CreateWorld = World*(Contacts& contacts, glm::vec2 gravity);
inline constexpr const char* kCreateWorldEntry = "qo_physics2d_create_world";

}  // namespace engine::physics2d
