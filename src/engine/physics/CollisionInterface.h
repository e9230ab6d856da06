#pragma once
// The narrow interface between the engine's 3D physics and the collision module, the one shared
// library that links Bullet (physics/bullet/); the engine opens it when the first collider joins,
// so a run without 3D physics never loads Bullet. Plain values and glm only: the module needs
// nothing of the executable and the engine includes no Bullet header. Calls are made per step,
// per cast or per batch of moves, never per collider inside a step. The world owns its objects and
// each object its shape; an object's owner (the engine's collider) is opaque to the module and
// comes back in hits and contact pairs. Main thread only, like the engine's world.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::collision {

struct Pose {
    glm::vec3 position{};
    glm::quat rotation{1, 0, 0, 0};
};

// A shape in world units, centred on its own origin.
struct Shape {
    enum class Kind : uint8_t { Box, Sphere, Capsule, Hull };
    Kind kind = Kind::Sphere;
    glm::vec3 halfExtents{};
    // A sphere's or a capsule's.
    float radius = 0;
    // A capsule's distance between its cap centres, along its axis (0 = X, 1 = Y, 2 = Z).
    float between = 0;
    int axis = 1;
    // A hull's points.
    std::vector<glm::vec3> points;
};

// What a cast may hit besides the layer mask: never the ignored owner, and triggers only when asked.
struct Filter {
    int layerMask = -1;
    const void* ignore = nullptr;
    bool hitTriggers = true;
};

struct Hit {
    void* owner = nullptr;
    glm::vec3 point{};
    glm::vec3 normal{};
    float distance = 0;
};

// Two owners whose shapes touch at this step.
struct Pair {
    void* a = nullptr;
    void* b = nullptr;
};

class Object;

class World {
public:
    struct Move {
        Object* object;
        Pose pose;
    };

    virtual ~World() = default;

    virtual Object* NewObject(void* owner) = 0;
    // Takes the object out of the world first when it is in.
    virtual void DeleteObject(Object* object) = 0;
    // The object's shape from now on; nullptr leaves it none. Only for an object out of the world.
    virtual void SetShape(Object& object, const Shape* shape) = 0;
    virtual bool InWorld(const Object& object) const = 0;
    // Joins the world with its shape at that pose, in that filter group (hit by any mask).
    virtual void Insert(Object& object, const Pose& pose, int group, bool trigger) = 0;
    // Leaves the world; its pairs and their contact algorithms go with it.
    virtual void Take(Object& object) = 0;
    // A trigger stops nothing but is reported like any other object.
    virtual void SetTrigger(Object& object, bool trigger) = 0;
    // New poses for objects in the world, each bounded again.
    virtual void MoveAll(std::span<const Move> moves) = 0;
    // The world-space box around the object's shape; false when it has none.
    virtual bool Box(const Object& object, glm::vec3& low, glm::vec3& high) const = 0;

    // One detection pass over the world; the touching pairs replace what touching held.
    virtual void Detect(std::vector<Pair>& touching) = 0;
    // A ray length from origin that reaches past everything in the world; 0 when it is empty.
    virtual float Reach(const glm::vec3& origin) const = 0;
    // Hits along the ray from one point to the other, length apart: the closest only, or each
    // owner's nearest. Objects that contain the start are not hit. They replace what hits held.
    virtual void Raycast(const glm::vec3& from, const glm::vec3& to, float length, const Filter& filter, bool all,
                         std::vector<Hit>& hits) = 0;
    // The same for a convex shape swept from start to the end position; objects the shape
    // overlaps at its start are not hit.
    virtual void Sweep(const Shape& shape, const Pose& start, const glm::vec3& end, float length,
                       const Filter& filter, bool all, std::vector<Hit>& hits) = 0;
    // The pose and length of a Y-axis capsule whose cap centres are a and b.
    virtual Pose Segment(const glm::vec3& a, const glm::vec3& b, float& length) const = 0;
};

// The module's one entry point: a new world, owned by the caller.
using CreateWorld = World*();
inline constexpr const char* kCreateWorldEntry = "qo_collision_create_world";

}  // namespace engine::collision
