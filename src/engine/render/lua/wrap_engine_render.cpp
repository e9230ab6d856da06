/*
 * Exposes cameras and two render enums to scripts. RegisterEngineRenderLua only hands LuaRegistry
 * a callback through OnDemand; the bindings are made when that callback runs. Script calls then
 * reach the component through the LuaComponentRef, whose liveness the Alive callback reports.
 * Results with a C++ type of their own, such as vectors and textures, go back in newly made
 * wrappers.
 */
#include <memory>

#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterEngineRenderLua() {
    const engine::LuaModuleScope scope("qo_engine");
    engine::LuaRegistry::Instance().OnDemand([] {
        using R = LuaComponentRef<Camera>;
        // The numbers are written out here, so they do not follow a change to the C++ enumerators.
        LuaRegistry::Instance().Enum<RenderTextureFormat>("Engine.RenderTextureFormat",
                                                          {{"ARGB32", 0}, {"Depth", 1}, {"ARGBHalf", 2}, {"Default", 7},
                                                           {"DefaultHDR", 9}, {"RHalf", 15}, {"R16", 28}});
        LuaRegistry::Instance().Enum<DepthTextureMode>("Engine.DepthTextureMode", {{"None", 0}, {"Depth", 1}});
        LuaRegistry::Instance()
            .Class<R>("Engine.Camera")
            .Alive([](const R* r) { return r->IsAlive(); })
            .Property("gameObject", [](R* r) { return std::make_unique<LuaGameObject>(r->get()->gameObject()); })
            .Property("transform",
                      [](R* r) {
                          // The component is looked up by its dynamic type, so a camera on an
                          // object laid out by a RectTransform gives scripts that type with its
                          // extra members, and not the plain base.
                          Transform& transform = r->get()->transform();
                          const char* type = dynamic_cast<RectTransform*>(&transform) ? "RectTransform" : "Transform";
                          return LuaFoundComponent{LuaComponentTypes::Find(type), &transform};
                      })
            .Property(
                "enabled", [](R* r) { return r->get()->enabled(); }, [](R* r, bool on) { r->get()->SetEnabled(on); })
            .Property(
                "depth", [](R* r) { return r->get()->depth(); }, [](R* r, float depth) { r->get()->SetDepth(depth); })
            .Property(
                "fieldOfView", [](R* r) { return r->get()->fieldOfView(); },
                [](R* r, float degrees) { r->get()->SetFieldOfView(degrees); })
            .Property(
                "orthographic", [](R* r) { return r->get()->orthographic(); },
                [](R* r, bool on) { r->get()->SetOrthographic(on); })
            .Property(
                "orthographicSize", [](R* r) { return r->get()->orthographicSize(); },
                [](R* r, float size) { r->get()->SetOrthographicSize(size); })
            .Property(
                "cullingMask", [](R* r) { return r->get()->cullingMask(); },
                [](R* r, int mask) { r->get()->SetCullingMask(mask); })
            .Property("targetTexture",
                      [](R* r) {
                          // A camera without a target texture yields a null pointer, not a wrapper
                          // around nothing.
                          const auto& texture = r->get()->targetTexture();
                          return texture ? std::make_unique<LuaAsset>(texture) : nullptr;
                      })
            .Method("WorldToScreenPoint",
                    [](R* r, const Vector3* world) {
                        // A null vector is taken as a default-constructed Vector3, so the
                        // dereference never meets a null.
                        return std::make_unique<Vector3>(r->get()->WorldToScreenPoint(world ? *world : Vector3()));
                    })
            .Property("pixelWidth", [](R* r) { return r->get()->pixelWidth(); })
            .Property("pixelHeight", [](R* r) { return r->get()->pixelHeight(); });
        // Adds Camera to the component types under its short name, separate from the class name
        // "Engine.Camera" above.
        LuaComponentTypes::Add<Camera>("Camera");
    });
}

}  // namespace engine
