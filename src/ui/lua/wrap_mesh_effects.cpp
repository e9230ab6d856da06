// The radar chart and the mesh effects for the scripts, every public member by its name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/lua/LuaRegistry.h"
#include "ui/lua/wrap_ui.h"
#include "ui/mesh/CylinderComponent.h"
#include "ui/mesh/OutlineComponent.h"
#include "ui/mesh/RadarProperty.h"
#include "ui/mesh/TextSpacing.h"

namespace Qolibs {

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

// Scripts pass and read 8-bit colours as Engine.Color, as the platform converts between them.
std::unique_ptr<Color> ToLua(const Color32& color) { return std::make_unique<Color>(color.ToColor()); }

}  // namespace

void RegisterMeshEffectsLua() {
    auto& registry = engine::LuaRegistry::Instance();
    registry.Enum<PropertyAndLine>("Qolibs.PropertyAndLine", {{"LineOnTop", 0}, {"PropertyOnTop", 1}});

    using R = RadarProperty;
    registry.Class<R>("Qolibs.RadarProperty")
        .Property(
            "Sum", [](R* r) { return r->Sum; }, [](R* r, std::uint32_t sum) { r->Sum = sum; })
        .Property(
            "IsShowBg", [](R* r) { return r->IsShowBg; }, [](R* r, bool show) { r->IsShowBg = show; })
        .Property(
            "Sizes", [](R* r) { return std::make_unique<Vector2>(r->Sizes); },
            [](R* r, Vector2* sizes) {
                if (sizes) r->Sizes = *sizes;
            })
        .Property(
            "TypeProperty", [](R* r) { return r->TypeProperty; },
            [](R* r, PropertyAndLine order) { r->TypeProperty = order; })
        .Property(
            "IsProperty", [](R* r) { return r->IsProperty; }, [](R* r, bool show) { r->IsProperty = show; })
        .Property(
            "PropertyColor", [](R* r) { return ToLua(r->PropertyColor); },
            [](R* r, Color* color) {
                if (color) r->PropertyColor = Color32::From(*color);
            })
        .Property(
            "MaxValues", [](R* r) { return r->MaxValues; }, [](R* r, float max) { r->MaxValues = max; })
        .Property(
            "CurrValue", [](R* r) { return r->CurrValue; },
            [](R* r, std::vector<float> values) { r->CurrValue = std::move(values); })
        .Property(
            "IsDrawLine", [](R* r) { return r->IsDrawLine; }, [](R* r, bool draw) { r->IsDrawLine = draw; })
        .Property(
            "LineColor", [](R* r) { return ToLua(r->LineColor); },
            [](R* r, Color* color) {
                if (color) r->LineColor = Color32::From(*color);
            })
        .Property(
            "LineSize", [](R* r) { return r->LineSize; }, [](R* r, float size) { r->LineSize = size; })
        .Property(
            "LineSum", [](R* r) { return r->LineSum; }, [](R* r, std::uint32_t sum) { r->LineSum = sum; })
        .Method("SetData", [](R* r, std::uint32_t count, Vector2* sizes,
                              std::string values) { r->SetData(count, sizes ? *sizes : r->Sizes, values); })
        .Method("SetVerticesDirty", [](R* r) { r->SetVerticesDirty(); })
        .Method("SetAllDirty", [](R* r) { r->SetAllDirty(); });

    using O = OutlineComponent;
    registry.Class<O>("Qolibs.OutlineComponent")
        .Property(
            "OutlineColor", [](O* o) { return std::make_unique<Color>(o->OutlineColor); },
            [](O* o, Color* color) {
                if (color) o->OutlineColor = *color;
            })
        .Property(
            "OutlineWidth", [](O* o) { return o->OutlineWidth; }, [](O* o, std::int32_t w) { o->OutlineWidth = w; })
        .Property(
            "m_IsImg", [](O* o) { return o->m_IsImg; }, [](O* o, bool image) { o->m_IsImg = image; })
        .Property(
            "InCline", [](O* o) { return o->InCline; }, [](O* o, std::int32_t c) { o->InCline = c; })
        .Property(
            "GlowIntensity", [](O* o) { return o->GlowIntensity; }, [](O* o, float g) { o->GlowIntensity = g; })
        .Property(
            "canvasInit", [](O* o) { return o->canvasInit; }, [](O* o, bool init) { o->canvasInit = init; })
        .Method("SetShader", &O::SetShader)
        .Method("SetShaderChannels", &O::SetShaderChannels)
        .Method("SetParams", &O::SetParams)
        .Method("Refresh", &O::Refresh);

    using C = CylinderComponent;
    registry.Class<C>("Qolibs.CylinderComponent")
        .Property(
            "Speed", [](C* c) { return c->Speed; }, [](C* c, std::int32_t speed) { c->Speed = speed; })
        .Property(
            "Radius", [](C* c) { return c->Radius; }, [](C* c, float radius) { c->Radius = radius; });

    using T = TextSpacing;
    registry.Class<T>("Qolibs.TextSpacing")
        .Property(
            "m_spacingX", [](T* t) { return t->m_spacingX; }, [](T* t, float x) { t->m_spacingX = x; })
        .Property(
            "m_spacingY", [](T* t) { return t->m_spacingY; }, [](T* t, float y) { t->m_spacingY = y; });
}

}  // namespace Qolibs
