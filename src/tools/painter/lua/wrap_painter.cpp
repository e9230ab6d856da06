// The painting tools for the scripts, held weakly, each under its own name at the top level; the
// count event is the interface's integer event type. The tube and the spline container are placed
// by templates only.
#include "tools/painter/lua/wrap_painter.h"

#include <mutex>

#include "engine/assets/ComponentFactory.h"
#include "engine/render/TubeRenderer.h"
#include "engine/splines/SplineContainer.h"
#include "tools/painter/SplineTubeBuilder.h"
#include "tools/painter/TubePainter.h"
#include "tools/painter/TubePainterExample.h"
#include "tools/painter/TubePainterUI.h"
#include "ui/lua/LuaMembers.h"

namespace {

using namespace Qolibs::lua_members;

// Exposes the painter's actions and state to scripts. The lambdas capture nothing and reach the
// painter through the handle passed in with each call.
void RegisterPainter() {
    using R = Ref<TubePainter>;
    auto painter = Component<TubePainter>("TubePainter", "TubePainter");
    // TubeCount and IsPainting are evaluated on each read. OnTubeCountChanged hands out the
    // address of the painter's own event, so a script subscribes to the same event as the panel
    // and the driver; that address is good for as long as the painter lives.
    painter.Property("TubeCount", [](R* r) { return r->get()->TubeCount(); })
        .Property("IsPainting", [](R* r) { return r->get()->IsPainting(); })
        .Property("OnTubeCountChanged", [](R* r) { return &r->get()->OnTubeCountChanged; })
        .Method("StartPainting", [](R* r) { r->get()->StartPainting(); })
        .Method("EndPainting", [](R* r) { r->get()->EndPainting(); })
        .Method("UpdateCurrentTube", [](R* r) { r->get()->UpdateCurrentTube(); })
        .Method("CreateNewTube", [](R* r) { r->get()->CreateNewTube(); })
        .Method("RemoveLastTube", [](R* r) { r->get()->RemoveLastTube(); })
        .Method("RemoveTubeAt", [](R* r, int index) { r->get()->RemoveTubeAt(index); })
        .Method("ClearAllTubes", [](R* r) { r->get()->ClearAllTubes(); })
        .Method("SetTubeRadius", [](R* r, float radius) { r->get()->SetTubeRadius(radius); })
        .Method("ApplySettingsToAllTubes", [](R* r) { r->get()->ApplySettingsToAllTubes(); });
    // Bound through a member pointer as plain data, unlike the entries above, which go through
    // methods.
    Field(painter, "m_ShowDebugPoints", &TubePainter::m_ShowDebugPoints);
}

// Gives scripts the same actions as the keyboard shortcuts. SwitchMaterial takes the zero-based
// index, so 0 corresponds to key 1, and it clamps values beyond the list.
void RegisterExample() {
    using R = Ref<TubePainterExample>;
    auto example = Component<TubePainterExample>("TubePainterExample", "TubePainterExample");
    example.Method("SwitchMaterial", [](R* r, int index) { r->get()->SwitchMaterial(index); })
        .Method("RandomizeSettings", [](R* r) { r->get()->RandomizeSettings(); })
        .Method("ToggleGradientColors", [](R* r) { r->get()->ToggleGradientColors(); })
        .Method("AdjustRadius", [](R* r, float delta) { r->get()->AdjustRadius(delta); })
        .Method("ShowHelp", [](R* r) { r->get()->ShowHelp(); });
    // Update reads both demo fields each frame, so a script's change takes effect at the driver's
    // next Update without a restart.
    Field(example, "m_AutoDemo", &TubePainterExample::m_AutoDemo);
    Field(example, "m_DemoInterval", &TubePainterExample::m_DemoInterval);
}

// The handlers are callable directly, which lets a script act as the widget would.
// OnRadiusChanged(0.2) changes the painter's radius but does not move the slider, so the radius
// text still shows the slider's value.
void RegisterPanel() {
    using R = Ref<TubePainterUI>;
    auto panel = Component<TubePainterUI>("TubePainterUI", "TubePainterUI");
    // SetTubePainter turns a null handle argument into a null painter, which detaches the panel
    // from its count event.
    panel.Method("SetupUI", [](R* r) { r->get()->SetupUI(); })
        .Method("UpdateUI", [](R* r) { r->get()->UpdateUI(); })
        .Method("SetTubePainter", [](R* r, Ref<TubePainter>* painter) { r->get()->SetTubePainter(painter ? painter->get() : nullptr); })
        .Method("OnClearAllClicked", [](R* r) { r->get()->OnClearAllClicked(); })
        .Method("OnUndoClicked", [](R* r) { r->get()->OnUndoClicked(); })
        .Method("OnRadiusChanged", [](R* r, float value) { r->get()->OnRadiusChanged(value); })
        .Method("OnEpsilonChanged", [](R* r, float value) { r->get()->OnEpsilonChanged(value); })
        .Method("OnGradientToggleChanged", [](R* r, bool value) { r->get()->OnGradientToggleChanged(value); })
        .Method("ShowHelp", [](R* r) { r->get()->ShowHelp(); });
}

// The container's size is unsigned, so it is converted to int before being handed to scripts as a
// number.
void RegisterSplineTubes() {
    Component<SplineTubeBuilder>("SplineTubeBuilder", "SplineTubeBuilder")
        .Property("TubeCount", [](Ref<SplineTubeBuilder>* r) { return static_cast<int>(r->get()->tubes().size()); });
}

}  // namespace

// Passes one callback to the registry; when it runs is the registry's decision. It captures
// nothing, so it does not depend on this call's lifetime.
void RegisterPainterLua() {
    engine::LuaRegistry::Instance().OnDemand([] {
        auto& factory = engine::ComponentFactory::Instance();
        // These two get a factory name but no script members.
        factory.Register<engine::TubeRenderer>("TubeRenderer");
        factory.Register<engine::SplineContainer>("SplineContainer");
        RegisterPainter();
        RegisterExample();
        RegisterPanel();
        RegisterSplineTubes();
    });
}
