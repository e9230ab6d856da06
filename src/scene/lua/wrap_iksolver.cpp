// Qolibs.IKSolverUtil for the scripts, held weakly: its callback fields read back the script
// function set (nil for none) and Initiate attaches them. The engine's full-body solver is its
// own component type, so that scripts and object templates can add both.
#include <functional>
#include <optional>

#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaRegistry.h"
#include "scene/IKSolverUtil.h"
#include "scene/lua/wrap_iksolver.h"

namespace Qolibs {
namespace {

using R = engine::LuaComponentRef<IKSolverUtil>;

// Exposes one std::function member as a readable and writable script field. The signature is
// deduced from the member pointer, so callbacks with different parameters share this one helper.
template <class Signature>
void CallbackField(engine::LuaClassBuilder<R>& builder, const char* name, std::function<Signature> IKSolverUtil::*field) {
    builder.Property(
        name,
        [field](R* r) -> std::optional<engine::LuaFunction> {
            // target gives a pointer only if the member holds exactly a LuaCallback of this
            // signature. An empty member, or one filled from C++ with some other callable, gives
            // null and so reads as nil.
            const auto* script = (r->get()->*field).template target<engine::LuaCallback<Signature>>();
            if (script == nullptr) return std::nullopt;
            return script->Function();
        },
        [field](R* r, std::function<Signature> call) { r->get()->*field = std::move(call); });
}

}  // namespace

void RegisterIKSolverLua() {
    const engine::LuaModuleScope scope("qo_scene");
    engine::LuaRegistry::Instance().OnDemand([] {
        // Adds no members of its own, but the type name given here is the one the fbbIK getter
        // below looks up.
        engine::LuaComponentClass<engine::FullBodyBipedIK>("Engine.FullBodyBipedIK", "FullBodyBipedIK");

        // Kept in a variable because CallbackField takes the builder by reference and adds to it
        // after the chained calls.
        auto builder = engine::LuaComponentClass<IKSolverUtil>("Qolibs.IKSolverUtil", "IKSolverUtil");
        builder
            .Property("fbbIK",
                      [](R* r) {
                          // The type is looked up by name at each read, not at registration. There
                          // is no setter, so scripts can use the solver but not replace it.
                          return engine::LuaFoundComponent{engine::LuaComponentTypes::Find("FullBodyBipedIK"),
                                                           r->get()->fbbIK.get()};
                      })
            .Method("Initiate", [](R* r) { r->get()->Initiate(); });
        // Writing one of these fields only replaces the member and does not call Initiate; that
        // call is left to the script.
        CallbackField(builder, "OnPreUpdate", &IKSolverUtil::OnPreUpdate);
        CallbackField(builder, "OnPostUpdate", &IKSolverUtil::OnPostUpdate);
        CallbackField(builder, "OnPreRead", &IKSolverUtil::OnPreRead);
        CallbackField(builder, "OnPreSolve", &IKSolverUtil::OnPreSolve);
        CallbackField(builder, "OnPreIteration", &IKSolverUtil::OnPreIteration);
        CallbackField(builder, "OnPostIteration", &IKSolverUtil::OnPostIteration);
        CallbackField(builder, "OnPreBend", &IKSolverUtil::OnPreBend);
        CallbackField(builder, "OnPostSolve", &IKSolverUtil::OnPostSolve);
        CallbackField(builder, "OnFixTransforms", &IKSolverUtil::OnFixTransforms);
        CallbackField(builder, "OnStoreDefaultLocalState", &IKSolverUtil::OnStoreDefaultLocalState);
    });
}

}  // namespace Qolibs
