// Qolibs.IKSolverUtil for the scripts, held weakly: its callback fields read back the script
// function set (nil for none) and Initiate attaches them. The engine's full-body solver is its
// own component type, so that scripts and object templates can add both.
#include <functional>
#include <mutex>
#include <optional>

#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/scene/GameObject.h"
#include "scene/IKSolverUtil.h"
#include "scene/lua/wrap_iksolver.h"

namespace Qolibs {
namespace {

using R = engine::LuaComponentRef<IKSolverUtil>;
using IK = engine::LuaComponentRef<engine::FullBodyBipedIK>;

template <class Signature>
void CallbackField(engine::LuaClassBuilder<R>& builder, const char* name, std::function<Signature> IKSolverUtil::*field) {
    builder.Property(
        name,
        [field](R* r) -> std::optional<engine::LuaFunction> {
            const auto* script = (r->get()->*field).template target<engine::LuaCallback<Signature>>();
            if (script == nullptr) return std::nullopt;
            return script->Function();
        },
        [field](R* r, std::function<Signature> call) { r->get()->*field = std::move(call); });
}

template <class T>
void AddableByType(const char* typeName) {
    engine::ComponentFactory::Instance().Register(
        typeName, [](engine::GameObject& target, const nlohmann::json&) { target.AddComponent<T>(); });
    engine::LuaComponentTypes::Add<T>(typeName);
}

}  // namespace

void RegisterIKSolverLua() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = engine::LuaRegistry::Instance();
        registry.Class<IK>("Engine.FullBodyBipedIK").Alive([](const IK* r) { return r->IsAlive(); });
        AddableByType<engine::FullBodyBipedIK>("FullBodyBipedIK");

        auto builder = registry.Class<R>("Qolibs.IKSolverUtil");
        builder.Alive([](const R* r) { return r->IsAlive(); })
            .Property("gameObject", [](R* r) { return std::make_unique<engine::LuaGameObject>(r->get()->gameObject()); })
            .Property("fbbIK",
                      [](R* r) {
                          return engine::LuaFoundComponent{engine::LuaComponentTypes::Find("FullBodyBipedIK"),
                                                           r->get()->fbbIK.get()};
                      })
            .Method("Initiate", [](R* r) { r->get()->Initiate(); });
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
        AddableByType<IKSolverUtil>("IKSolverUtil");
    });
}

}  // namespace Qolibs
