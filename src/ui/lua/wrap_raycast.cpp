// The framework's raycaster, the picking raw image, the hole image and the two layout helpers,
// reached by the scripts by name with every public member.

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "ui/layout/QoHorizontalAdapt.h"
#include "ui/layout/QoHorizontalLayout.h"
#include "ui/lua/LuaMembers.h"
#include "ui/lua/wrap_ui.h"
#include "ui/raycast/QoHoleImage.h"
#include "ui/raycast/QoRawImage.h"
#include "ui/raycast/QoUIGraphicRaycaster.h"

namespace Qolibs {
namespace {

using namespace lua_members;

// The Lua type is looked up from the name the caller passes, not from the object, so that name has
// to match the class of the component. A null component is passed on unchanged.
engine::LuaFoundComponent Found(engine::Component* component, const char* type) {
    return {engine::LuaComponentTypes::Find(type), component};
}

// The script callback with its table first; nothing unless both are given.
QoRawImage::EventCall PickCallOf(const engine::LuaValue& table, const engine::LuaValue& call) {
    // get_if gives null when the value holds something other than a function, so nil, a number or
    // a text passed as the call ends in an empty callback. An empty table value has the same
    // result.
    const auto* function = std::get_if<engine::LuaFunction>(&call);
    if (function == nullptr || std::holds_alternative<std::monostate>(table)) return nullptr;
    // The closure keeps its own copies of the function and the table, since both references are
    // gone once the setter has returned and a pick can come much later.
    return [function = *function, table](const engine::Vector2& position, engine::Transform* hit) {
        // The hit goes out under the type Transform even when the object behind the pointer is of
        // a derived class, so the script sees it as a plain transform.
        function.Invoke(table, engine::LuaCopyArg<engine::Vector2>{position}, Found(hit, "Transform"));
    };
}

// The raycaster's properties have a getter and no setter, so scripts can look at its state but not
// assign it.
void RegisterRaycastAndLayout() {
    using RC = Ref<QoUIGraphicRaycaster>;
    auto raycaster = Component<QoUIGraphicRaycaster>("Qolibs.QoUIGraphicRaycaster", "QoUIGraphicRaycaster");
    // eventCamera goes through the accessor, while m_targetCamera further down reads the stored
    // member directly. IsOutScreen and m_IsOutScreen differ in the same way.
    raycaster.Property("eventCamera", [](RC* r) { return Found(r->get()->eventCamera(), "Camera"); })
        .Property("IsOutScreen", [](RC* r) { return r->get()->IsOutScreen(); })
        .Property("m_targetCamera", [](RC* r) { return Found(r->get()->m_targetCamera.get(), "Camera"); })
        .Property("m_IsOutScreen", [](RC* r) { return r->get()->m_IsOutScreen; })
        .Property("m_lastCheckPostion", [](RC* r) { return engine::LuaCopyArg<engine::Vector3>{r->get()->m_lastCheckPostion}; });

    using RI = Ref<QoRawImage>;
    auto raw = Component<QoRawImage>("Qolibs.QoRawImage", "QoRawImage");
    raw.Method("SetEventCall",
               [](RI* r, engine::LuaValue table, engine::LuaValue call) { r->get()->SetEventCall(PickCallOf(table, call)); })
        .Method("CheckDrawRayLine", [](RI* r, bool callBack) { r->get()->CheckDrawRayLine(callBack); })
        .Property(
            "mPreviewCamera", [](RI* r) { return Found(r->get()->mPreviewCamera.get(), "Camera"); },
            [](RI* r, engine::LuaValue camera) {
                // Two tests are needed: the value must be a reference at all, and that reference
                // must wrap a camera. Failing either one, as nil does, clears the preview camera
                // and raises no error.
                const auto* ref = std::get_if<engine::LuaRef>(&camera);
                const auto* held = ref != nullptr ? ref->As<Ref<engine::Camera>>() : nullptr;
                r->get()->mPreviewCamera = held != nullptr ? held->get() : nullptr;
            });
    VectorField(raw, "mClickPosInRawImg", &QoRawImage::mClickPosInRawImg);

    Component<QoHoleImage>("Qolibs.QoHoleImage", "QoHoleImage");

    auto adapt = Component<QoHorizontalAdapt>("Qolibs.QoHorizontalAdapt", "QoHorizontalAdapt");
    Field(adapt, "m_gap", &QoHorizontalAdapt::m_gap);
    Field(adapt, "m_layout", &QoHorizontalAdapt::m_layout);
    RectField(adapt, "mRectTransform", &QoHorizontalAdapt::mRectTransform);

    auto layout = Component<QoHorizontalLayout>("Qolibs.QoHorizontalLayout", "QoHorizontalLayout");
    Field(layout, "m_maxX", &QoHorizontalLayout::m_maxX);
    Field(layout, "m_maxWidth", &QoHorizontalLayout::m_maxWidth);
    Field(layout, "m_minX", &QoHorizontalLayout::m_minX);
    Field(layout, "m_minWidth", &QoHorizontalLayout::m_minWidth);
    RectField(layout, "mRectTransform", &QoHorizontalLayout::mRectTransform);
}

}  // namespace

void RegisterRaycastLua() {
    // The scope needs a name. An unnamed temporary would be destroyed at the end of its own
    // statement, before OnDemand is called.
    const engine::LuaModuleScope scope("qo_ui");
    engine::LuaRegistry::Instance().OnDemand([] { RegisterRaycastAndLayout(); });
}

}  // namespace Qolibs
