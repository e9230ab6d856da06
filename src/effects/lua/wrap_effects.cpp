/*
 * Hands the screen-grab components to the script and template layers from one deferred callback.
 * One component gets a full script class, two get factory entries alone, and the effect-object
 * registrations follow in the same callback.
 */
#include "effects/lua/wrap_effects.h"

#include <mutex>

#include "effects/CommandBufferBlur.h"
#include "effects/RenderManager.h"
#include "effects/UIGaussianBlur.h"
#include "effects/lua/wrap_effect_objects.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaRegistry.h"

namespace Qolibs {

void RegisterEffectsLua() {
    const engine::LuaModuleScope scope("qo_effects");
    // The lambda captures nothing, so it stays valid if the registry runs it after this function
    // has returned and the local module scope is gone.
    engine::LuaRegistry::Instance().OnDemand([] {
        using R = engine::LuaComponentRef<CommandBufferBlur>;
        // Initialized has a getter but no setter, so scripts can only read it, while BlurRadius
        // goes both ways.
        engine::LuaComponentClass<CommandBufferBlur>("CommandBufferBlur", "CommandBufferBlur")
            .Property("Initialized", [](R* r) { return r->get()->Initialized(); })
            .Property(
                "BlurRadius", [](R* r) { return r->get()->BlurRadius; },
                [](R* r, float radius) { r->get()->BlurRadius = radius; })
            .Method("Update", [](R* r) { r->get()->Update(); })
            .Method("OnEnable", [](R* r) { r->get()->OnEnable(); })
            .Method("Cleanup", [](R* r) { r->get()->Cleanup(); })
            .Method("OnDisable", [](R* r) { r->get()->OnDisable(); });
        engine::ComponentFactory::Instance().Register<UIGaussianBlur>("UIGaussianBlur");
        engine::ComponentFactory::Instance().Register<RenderManager>("RenderManager");
        RegisterEffectObjectsLua();
    });
}

}  // namespace Qolibs
