// Engine.Material, Engine.Shader.PropertyToID and the renderer components for the scripts:
// materials read and written by property name, renderers held weakly with their enabled flag
// and both views of their materials, line renderers with their points.
#include <memory>
#include <optional>
#include <string>

#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaBox.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaMaterial.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/render/LODGroup.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Binds what the renderer types have in common and returns the builder, so a caller can chain
// members of its own, as the LineRenderer registration does. T must offer gameObject, enabled, and
// the getters and setters for both material lists.
template <class T>
LuaClassBuilder<LuaComponentRef<T>> RendererClass(const char* name, const char* typeName) {
    using R = LuaComponentRef<T>;
    auto builder = LuaRegistry::Instance().Class<R>(name);
    builder
        .Alive([](const R* r) { return r->IsAlive(); })
        .Property("gameObject", [](R* r) { return std::make_unique<LuaGameObject>(r->get()->gameObject()); })
        .Property(
            "enabled", [](R* r) { return r->get()->enabled(); }, [](R* r, bool on) { r->get()->SetEnabled(on); })
        .Property(
            "sharedMaterials", [](R* r) { return LuaMaterials(r->get()->sharedMaterials()); },
            [](R* r, std::vector<LuaMaterialArg> m) { r->get()->SetSharedMaterials(FromLuaMaterials(m)); })
        .Property(
            "materials", [](R* r) { return LuaMaterials(r->get()->materials()); },
            [](R* r, std::vector<LuaMaterialArg> m) { r->get()->SetMaterials(FromLuaMaterials(m)); });
    // The component type goes under the short name, such as "MeshRenderer", while the class above
    // carries the "Engine." prefix.
    LuaComponentTypes::Add<T>(typeName);
    return builder;
}

// A colour the material does not have reads as 0, 0, 0, 0, so scripts get a Color object in either
// case.
std::unique_ptr<Color> ColorOf(const Material& m, const std::string& property) {
    return std::make_unique<Color>(m.GetColor(property).value_or(Color{0, 0, 0, 0}));
}

}  // namespace

// Wraps the same Material objects in the same order; only the shared pointers are copied, so a
// script that changes an entry changes the renderer's material. Null entries keep their place.
std::vector<LuaCopyArg<LuaMaterial>> LuaMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    std::vector<LuaCopyArg<LuaMaterial>> copies;
    copies.reserve(materials.size());
    for (const auto& material : materials) copies.push_back({LuaMaterial{material}});
    return copies;
}

// Reads one material argument. False means the value is of the wrong kind; true with a null
// out.material means "no material", which covers nil, an absent argument and a material that is no
// longer alive.
bool LuaStack<LuaMaterialArg>::Get(lua_State* L, int index, LuaMaterialArg& out) {
    // Cleared first, so a refused or nil argument cannot leave the material of an earlier read
    // behind.
    out.material = nullptr;
    if (lua_isnoneornil(L, index)) return true;
    const LuaBox* box = LuaBox::From(L, index);
    if (!box) return false;
    std::shared_ptr<Material> material;
    // A material can arrive in two wrappers: as a LuaMaterial, or as a general LuaAsset that has
    // to prove it holds one.
    if (void* held = box->Cast(LuaClassOf<LuaMaterial>())) {
        material = static_cast<LuaMaterial*>(held)->material;
    } else if (void* asset = box->Cast(LuaClassOf<LuaAsset>())) {
        // The cast shares ownership with the asset. An asset of another kind, such as a texture,
        // gives null and is refused, unlike nil.
        material = std::dynamic_pointer_cast<Material>(static_cast<LuaAsset*>(asset)->get());
        if (!material) return false;
    } else {
        return false;
    }
    // Liveness is checked after the kind, so a dead material still counts as a valid argument and
    // arrives as null.
    if (box->IsAlive()) out.material = std::move(material);
    return true;
}

// Nulls are kept, so positions survive: the list A, nil, B becomes A, nullptr, B, and B stays at
// index 2.
std::vector<std::shared_ptr<Material>> FromLuaMaterials(const std::vector<LuaMaterialArg>& materials) {
    std::vector<std::shared_ptr<Material>> plain;
    plain.reserve(materials.size());
    for (const auto& material : materials) plain.push_back(material.material);
    return plain;
}

// Registers the material class together with the shader function, the renderer components and
// LODGroup, all in one deferred callback.
void LuaMaterial::Register() {
    const engine::LuaModuleScope scope("qo_engine");
    engine::LuaRegistry::Instance().OnDemand([] {
        using M = LuaMaterial;
        // Members go straight to the shared Material, so a change through one wrapper shows in
        // every other wrapper of it. SetColor takes a null colour as a default-constructed Color.
        LuaRegistry::Instance()
            .Class<M>("Engine.Material")
            .Alive([](const M* m) { return IsAlive(m->material); })
            .Property("name", [](M* m) { return m->material->name(); })
            .Property(
                "renderQueue", [](M* m) { return m->material->renderQueue(); },
                [](M* m, int queue) { m->material->SetRenderQueue(queue); })
            .Method("SetFloat", [](M* m, std::string p, float v) { m->material->SetFloat(p, v); })
            .Method("GetFloat", [](M* m, std::string p) { return m->material->GetFloat(p); })
            .Method("SetInt", [](M* m, std::string p, int v) { m->material->SetInt(p, v); })
            .Method("GetInt", [](M* m, std::string p) { return m->material->GetInt(p); })
            .Method("SetColor", [](M* m, std::string p, Color* c) { m->material->SetColor(p, c ? *c : Color{}); })
            .Method("GetColor", [](M* m, std::string p) { return ColorOf(*m->material, p); })
            .Method("HasProperty", [](M* m, std::string p) { return m->material->HasProperty(p); })
            .Method("EnableKeyword", [](M* m, std::string k) { m->material->EnableKeyword(k); })
            .Method("DisableKeyword", [](M* m, std::string k) { m->material->DisableKeyword(k); })
            .Method("IsKeywordEnabled", [](M* m, std::string k) { return m->material->IsKeywordEnabled(k); });
        LuaRegistry::Instance().Class<Shader>("Engine.Shader").StaticFunction("PropertyToID", &Shader::PropertyToID);

        // These three add nothing to the common members, so the returned builders are dropped.
        RendererClass<MeshRenderer>("Engine.MeshRenderer", "MeshRenderer");
        RendererClass<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer", "SkinnedMeshRenderer");
        RendererClass<SpriteRenderer>("Engine.SpriteRenderer", "SpriteRenderer");
        using LR = LuaComponentRef<LineRenderer>;
        // Extends the common renderer members with read-only access to the line's points;
        // GetPosition passes the index on as the script gave it.
        RendererClass<LineRenderer>("Engine.LineRenderer", "LineRenderer")
            .Property("positionCount", [](LR* r) { return r->get()->positionCount(); })
            .Method("GetPosition", [](LR* r, int index) { return std::make_unique<Vector3>(r->get()->GetPosition(index)); });
        using L = LuaComponentRef<LODGroup>;
        // Built directly and not through RendererClass, since only liveness and the enabled flag
        // are bound for it, with no material lists.
        LuaRegistry::Instance()
            .Class<L>("Engine.LODGroup")
            .Alive([](const L* r) { return r->IsAlive(); })
            .Property(
                "enabled", [](L* r) { return r->get()->enabled(); }, [](L* r, bool on) { r->get()->SetEnabled(on); });
        LuaComponentTypes::Add<LODGroup>("LODGroup");
    });
}

}  // namespace engine
