// The navigation results as script values: Engine.NavMeshHit and Engine.NavMeshPath are copies the
// scripts own; their vectors read as new Engine.Vector3 values.
#include <memory>
#include <vector>

#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Registers both result types with the script registry, under the "qo_engine" module scope. The
// registrations sit in a callback handed to OnDemand, which captures nothing.
void RegisterEngineNavLua() {
    const engine::LuaModuleScope scope("qo_engine");
    engine::LuaRegistry::Instance().OnDemand([] {
        // Each read of position or normal makes a new Vector3, so a script that changes the vector
        // it got leaves the hit as it was.
        LuaRegistry::Instance()
            .Class<NavMeshHit>("Engine.NavMeshHit")
            .Constructor<>()
            .Property("position", [](NavMeshHit* h) { return std::make_unique<Vector3>(h->position); })
            .Property("normal", [](NavMeshHit* h) { return std::make_unique<Vector3>(h->normal); })
            .Property("distance", [](NavMeshHit* h) { return h->distance; })
            .Property("mask", [](NavMeshHit* h) { return h->mask; })
            .Property("hit", [](NavMeshHit* h) { return h->hit; });
        // ClearCorners empties the list but leaves the status, so a complete path still reads 0
        // afterwards.
        LuaRegistry::Instance()
            .Class<NavMeshPath>("Engine.NavMeshPath")
            .Constructor<>()
            .Property("corners",
                      [](NavMeshPath* p) {
                          // The list is built anew on each read; a script looping over the corners
                          // does better to read it once.
                          std::vector<LuaCopyArg<Vector3>> corners;
                          for (const Vector3& corner : p->corners) corners.push_back({corner});
                          return corners;
                      })
            // 0 complete, 1 partial, 2 invalid.
            .Property("status", [](NavMeshPath* p) { return static_cast<int>(p->status); })
            .Method("ClearCorners", [](NavMeshPath* p) { p->corners.clear(); });
    });
}

}  // namespace engine
