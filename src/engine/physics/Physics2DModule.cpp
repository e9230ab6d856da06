/*
 * Makes the 2D world through the module's entry point, passing contacts and gravity on to it; the
 * library is opened once, on the first call.
 */
#include "engine/physics/Physics2DModule.h"

#include "engine/native/EngineModule.h"

namespace engine::physics2d {

std::unique_ptr<World> OpenWorld(Contacts& contacts, glm::vec2 gravity, std::string& error) {
    static const DeferredLibrary module = OpenEngineModule(QO_PHYSICS2D_MODULE);
    return NewFromEngineModule<World, CreateWorld>(module, QO_PHYSICS2D_MODULE, kCreateWorldEntry, error, contacts, gravity);
}

}  // namespace engine::physics2d
