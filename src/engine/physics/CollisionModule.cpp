/*
 * Makes the collision world through the module's entry point; the function-local static opens the
 * library on the first call and later calls reuse it.
 */
#include "engine/physics/CollisionModule.h"

#include "engine/native/EngineModule.h"

namespace engine::collision {

std::unique_ptr<World> OpenWorld(std::string& error) {
    static const DeferredLibrary module = OpenEngineModule(QO_COLLISION_MODULE);
    return NewFromEngineModule<World, CreateWorld>(module, QO_COLLISION_MODULE, kCreateWorldEntry, error);
}

}  // namespace engine::collision
