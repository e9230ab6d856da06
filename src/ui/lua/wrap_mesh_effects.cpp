// The radar chart and the mesh effects for the scripts, every public member by its name, each held
// weakly and found by GetComponent under its class name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/lua/LuaRegistry.h"
#include "ui/lua/LuaMembers.h"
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
using lua_members::Component;
using lua_members::Field;
using lua_members::Ref;

// Scripts pass and read 8-bit colours as Engine.Color, as the platform converts between them.
std::unique_ptr<Color> ToLua(const Color32& color) { return std::make_unique<Color>(color.ToColor()); }

}  // namespace

// Registers the radar chart, outline, cylinder and text spacing components with Lua, directly
// during the call and not through a deferred callback. Plain members are bound by member pointer,
// while colours and vectors get conversions of their own. Colours are read as new objects that the
// script owns, so changing a channel on a value just read has no effect on the component until the
// whole colour is assigned back.
void RegisterMeshEffectsLua() {
    // Must stay alive to the end of the function, because the classes below are registered while
    // it is in force.
    const engine::LuaModuleScope scope("qo_ui");
    auto& registry = engine::LuaRegistry::Instance();
    // The numbers are literals, so they must be kept in step with the C++ enumerators by hand.
    registry.Enum<PropertyAndLine>("Qolibs.PropertyAndLine", {{"LineOnTop", 0}, {"PropertyOnTop", 1}});

    using R = Ref<RadarProperty>;
    auto radar = Component<RadarProperty>("Qolibs.RadarProperty", "RadarProperty");
    Field(radar, "Sum", &RadarProperty::Sum);
    Field(radar, "IsShowBg", &RadarProperty::IsShowBg);
    lua_members::VectorField(radar, "Sizes", &RadarProperty::Sizes);
    Field(radar, "TypeProperty", &RadarProperty::TypeProperty);
    Field(radar, "IsProperty", &RadarProperty::IsProperty);
    // The member has 8 bits per channel while scripts work with floats, so a written value is
    // reduced to one of 256 steps. A channel of 0.5 has no exact step: its neighbours are 127/255,
    // about 0.498, and 128/255, about 0.502, so scripts should not compare a colour read back for
    // equality.
    radar.Property(
        "PropertyColor", [](R* r) { return ToLua(r->get()->PropertyColor); },
        [](R* r, Color* color) {
            // A null colour keeps the current one. The setter assigns the member and marks nothing
            // dirty; SetVerticesDirty and SetAllDirty are offered to scripts below.
            if (color) r->get()->PropertyColor = Color32::From(*color);
        });
    Field(radar, "MaxValues", &RadarProperty::MaxValues);
    Field(radar, "CurrValue", &RadarProperty::CurrValue);
    Field(radar, "IsDrawLine", &RadarProperty::IsDrawLine);
    radar.Property(
        "LineColor", [](R* r) { return ToLua(r->get()->LineColor); },
        [](R* r, Color* color) {
            if (color) r->get()->LineColor = Color32::From(*color);
        });
    Field(radar, "LineSize", &RadarProperty::LineSize);
    Field(radar, "LineSum", &RadarProperty::LineSum);
    radar
        .Method("SetData",
                [](R* r, std::uint32_t count, Vector2* sizes, std::string values) {
                    // Without a size the chart's present Sizes is passed again, so a script can
                    // change the count and values alone. The values string is handed over as it
                    // came, with no parsing here.
                    r->get()->SetData(count, sizes ? *sizes : r->get()->Sizes, values);
                })
        .Method("SetVerticesDirty", [](R* r) { r->get()->SetVerticesDirty(); })
        .Method("SetAllDirty", [](R* r) { r->get()->SetAllDirty(); });

    using O = Ref<OutlineComponent>;
    auto outline = Component<OutlineComponent>("Qolibs.OutlineComponent", "OutlineComponent");
    // OutlineColor is already a float colour, so unlike the radar's colours it is copied without
    // conversion and loses no precision.
    outline.Property(
        "OutlineColor", [](O* o) { return std::make_unique<Color>(o->get()->OutlineColor); },
        [](O* o, Color* color) {
            if (color) o->get()->OutlineColor = *color;
        });
    Field(outline, "OutlineWidth", &OutlineComponent::OutlineWidth);
    Field(outline, "m_IsImg", &OutlineComponent::m_IsImg);
    Field(outline, "InCline", &OutlineComponent::InCline);
    Field(outline, "GlowIntensity", &OutlineComponent::GlowIntensity);
    Field(outline, "canvasInit", &OutlineComponent::canvasInit);
    // The outline's setter and fields above only store values; these methods are exposed so a
    // script can follow a change with SetParams or Refresh itself.
    outline.Method("SetShader", [](O* o) { o->get()->SetShader(); })
        .Method("SetShaderChannels", [](O* o) { o->get()->SetShaderChannels(); })
        .Method("SetParams", [](O* o) { o->get()->SetParams(); })
        .Method("Refresh", [](O* o) { o->get()->Refresh(); });

    auto cylinder = Component<CylinderComponent>("Qolibs.CylinderComponent", "CylinderComponent");
    Field(cylinder, "Speed", &CylinderComponent::Speed);
    Field(cylinder, "Radius", &CylinderComponent::Radius);

    auto spacing = Component<TextSpacing>("Qolibs.TextSpacing", "TextSpacing");
    Field(spacing, "m_spacingX", &TextSpacing::m_spacingX);
    Field(spacing, "m_spacingY", &TextSpacing::m_spacingY);
}

}  // namespace Qolibs
