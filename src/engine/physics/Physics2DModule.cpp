#include "engine/physics/Physics2DModule.h"

#include "engine/physics/PhysicsModule.h"

namespace engine::physics2d {

std::unique_ptr<World> OpenWorld(Contacts& contacts, glm::vec2 gravity, std::string& error) {
    static const DeferredLibrary module = OpenPhysicsModule(QO_PHYSICS2D_MODULE);
    return NewModuleWorld<World, CreateWorld>(module, QO_PHYSICS2D_MODULE, kCreateWorldEntry, error, contacts, gravity);
}

}  // namespace engine::physics2d
