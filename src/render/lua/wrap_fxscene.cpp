/*
 * Makes the lightning effect scriptable and enters eight other scene components in the factory by
 * name. RegisterFxSceneLua passes the registry one lambda that registers the material types first,
 * then the ChainLightning class, then the factory-only components. The ChainLightning wrappers
 * unwrap the component, turn script transforms into engine pointers with TransformOf, and wrap
 * engine pointers for scripts with Found.
 */
#include "render/lua/wrap_fxscene.h"

#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaMaterial.h"
#include "engine/lua/LuaRegistry.h"
#include "render/ChainLightning.h"
#include "render/CreateGOWithNormalDirCtr.h"
#include "render/GlowGlobal.h"
#include "render/GlowRenderer.h"
#include "render/LanternEffect.h"
#include "render/MeshPainter.h"
#include "render/ParticlePlexus.h"
#include "render/Rotate.h"
#include "render/ToonWater.h"
#include "render/lua/ComponentArgs.h"

namespace Qolibs {
namespace {
template <class T>
using Ref = engine::LuaComponentRef<T>;
using render_args::Found;
using render_args::TransformArg;
using render_args::TransformOf;

void RegisterChainLightning() {
    using C = ChainLightning;
    using R = Ref<C>;
    // The properties write straight to the fields. Setting mBeStop therefore changes just the flag
    // and calls neither Stop nor Resume, and setting mStart and mTarget bypasses SetTrans.
    // mLineRender and mLinePosList have getters alone, so scripts can read them but not replace
    // them.
    engine::LuaComponentClass<C>("Qolibs.ChainLightning", "ChainLightning")
        .Method("SetTrans", [](R* r, TransformArg start,
                               TransformArg target) { r->get()->SetTrans(TransformOf(start), TransformOf(target)); })
        .Method("Stop", [](R* r) { r->get()->Stop(); })
        .Method("Resume", [](R* r) { r->get()->Resume(); })
        .Property(
            "Detail", [](R* r) { return r->get()->Detail; }, [](R* r, float detail) { r->get()->Detail = detail; })
        .Property(
            "Displacement", [](R* r) { return r->get()->Displacement; },
            [](R* r, float displacement) { r->get()->Displacement = displacement; })
        .Property(
            "offsetY", [](R* r) { return r->get()->offsetY; }, [](R* r, float offset) { r->get()->offsetY = offset; })
        .Property(
            "mStart", [](R* r) { return Found(r->get()->mStart.get(), "Transform"); },
            [](R* r, TransformArg start) { r->get()->mStart = TransformOf(start); })
        .Property(
            "mTarget", [](R* r) { return Found(r->get()->mTarget.get(), "Transform"); },
            [](R* r, TransformArg target) { r->get()->mTarget = TransformOf(target); })
        .Property("mLineRender", [](R* r) { return Found(r->get()->mLineRender.get(), "LineRenderer"); })
        .Property("mLinePosList",
                  [](R* r) {
                      // A new vector is filled on each read, in the same order as mLinePosList.
                      // Adding or removing entries in the list a script receives doesn't change
                      // the component's own path.
                      std::vector<engine::LuaCopyArg<engine::Vector3>> points;
                      for (const engine::Vector3& point : r->get()->mLinePosList) points.push_back({point});
                      return points;
                  })
        .Property(
            "mBeStop", [](R* r) { return r->get()->mBeStop; }, [](R* r, bool stopped) { r->get()->mBeStop = stopped; });
}
}  // namespace

void RegisterFxSceneLua() {
    const engine::LuaModuleScope scope("qo_render");
    engine::LuaRegistry::Instance().OnDemand([] {
        // The plexus copies its line template and the glow masks sit beside mesh renderers: the
        // renderer types must be known to the factory.
        engine::LuaMaterial::Register();
        // The one component here that gets a Lua class; the registrations below add factory
        // entries and nothing more.
        RegisterChainLightning();
        auto& factory = engine::ComponentFactory::Instance();
        // The string is the lookup key in the factory, so it has to stay in step with the name
        // used by content that places the component, even if the C++ class is renamed.
        factory.Register<GlowRenderer>("GlowRenderer");
        factory.Register<GlowGlobal>("GlowGlobal");
        factory.Register<ParticlePlexus>("ParticlePlexus");
        factory.Register<LanternEffect>("LanternEffect");
        factory.Register<Rotate>("Rotate");
        factory.Register<CreateGOWithNormalDirCtr>("CreateGOWithNormalDirCtr");
        factory.Register<ToonWater>("ToonWater");
        factory.Register<MeshPainter>("MeshPainter");
    });
}

}  // namespace Qolibs
