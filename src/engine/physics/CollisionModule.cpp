#include "engine/physics/CollisionModule.h"

#include "engine/physics/PhysicsModule.h"

namespace engine::collision {

std::unique_ptr<World> OpenWorld(std::string& error) {
    static const DeferredLibrary module = OpenPhysicsModule(QO_COLLISION_MODULE);
    return NewModuleWorld<World, CreateWorld>(module, QO_COLLISION_MODULE, kCreateWorldEntry, error);
}

}  // namespace engine::collision
