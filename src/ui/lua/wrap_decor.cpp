// Keyword tips and connector lines, reached by the scripts by name under Qolibs.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/lua/LuaUIEvent.h"
#include "ui/decor/TextToolsComponent.h"
#include "ui/decor/UIDrawLineComponent.h"
#include "ui/lua/LuaMembers.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

using namespace lua_members;

void RegisterTipsAndLines() {
    engine::RegisterLuaUIEvent<std::string, std::string, int>("Qolibs.CreateTextObjectDelegate");
    using TT = Ref<TextToolsComponent>;
    auto tools = Component<TextToolsComponent>("Qolibs.TextToolsComponent", "TextToolsComponent");
    ObjectField(tools, "TipsText", &TextToolsComponent::TipsText);
    // repDic and lastIndexDic are copied on each read and pushed as new tables, so a script that
    // edits such a table leaves the component unchanged. If a keyword occurs twice, the later
    // entry wins: ("a", 1) then ("a", 2) reads as a = 2. DefText reads as a new wrapper, or none
    // when its text is gone, and a null wrapper clears it.
    tools
        .Property(
            "DefText",
            [](TT* r) { return r->get()->DefText ? std::make_unique<Ref<engine::Text>>(r->get()->DefText.get()) : nullptr; },
            [](TT* r, Ref<engine::Text>* text) { r->get()->DefText = text ? text->get() : nullptr; })
        .Property("repDic", [](TT* r) { return LuaPairs<std::string>{r->get()->repDic}; })
        .Property("lastIndexDic", [](TT* r) { return LuaPairs<int>{r->get()->lastIndexDic}; })
        .Property("createObjects", [](TT* r) { return ObjectsOf(r->get()->createObjects); })
        .Property("CreateEvent", [](TT* r) { return &r->get()->CreateEvent; })
        .Method("AddRepData", [](TT* r, std::string keyword, std::string tip) { r->get()->AddRepData(keyword, tip); })
        .Method("RepTips", [](TT* r) { r->get()->RepTips(); })
        .Method("ClearRepData", [](TT* r) { r->get()->ClearRepData(); })
        .Method("ClearLastIndex", [](TT* r) { r->get()->ClearLastIndex(); });

    auto& registry = engine::LuaRegistry::Instance();
    // The numbers are written out here and not taken from the C++ enums, so a renumbering there
    // must be repeated here. LineState starts at 1 and gives scripts no name for 0.
    registry.Enum<LineEnum>("Qolibs.LineEnum", {{"Line", 0}, {"BrokenLine", 1}});
    registry.Enum<LineState>("Qolibs.LineState", {{"LinkEnd", 1}, {"NotLink", 2}, {"LastLink", 3}});
    using DL = Ref<UIDrawLineComponent>;
    auto lines = Component<UIDrawLineComponent>("Qolibs.UIDrawLineComponent", "UIDrawLineComponent");
    ObjectField(lines, "lineTemplate", &UIDrawLineComponent::lineTemplate);
    ObjectField(lines, "brokeLineTemplate", &UIDrawLineComponent::brokeLineTemplate);
    Field(lines, "lineEnum", &UIDrawLineComponent::lineEnum);
    Field(lines, "lineState", &UIDrawLineComponent::lineState);
    // Lines that are gone are skipped, so positions can shift: with the second of three gone, the
    // third reads as entry 2.
    lines.Property("mInsLines", [](DL* r) { return ObjectsOf(r->get()->mInsLines); })
        .Property("mLineStates", [](DL* r) { return r->get()->mLineStates; })
        .Method("SetTran",
                [](DL* r, engine::LuaValue parent, engine::LuaValue start, engine::LuaTable ends, std::vector<int> states) {
                    std::vector<engine::Transform*> endTransforms;
                    for (std::int64_t i = 1;; ++i) {
                        const engine::LuaValue end = ends.Get(i);
                        // The table is read as an array from 1 up to the first nil, so {a, nil, b}
                        // yields only a.
                        if (std::holds_alternative<std::monostate>(end)) break;
                        // The result is added even if it is null, so table entry i lands at
                        // position i - 1 and none of the later ends move up.
                        endTransforms.push_back(TransformOf(end));
                    }
                    // Parent and start go through the same conversion as the ends, so a scene
                    // object can stand for its transform here too. Both vectors are this call's
                    // own and are moved on, not copied.
                    r->get()->SetTran(TransformOf(parent), TransformOf(start), std::move(endTransforms), std::move(states));
                })
        .Method("Draw", [](DL* r) { r->get()->Draw(); })
        .Method("SwitchLineEnum", [](DL* r) { r->get()->SwitchLineEnum(); })
        .Method("DelectIns", [](DL* r) { r->get()->DelectIns(); });
}

}  // namespace

void RegisterDecorLua() {
    const engine::LuaModuleScope scope("qo_ui");
    // The callback defers the work to the registry; the enums and the event type are registered
    // along with the two components, not ahead of them.
    engine::LuaRegistry::Instance().OnDemand([] { RegisterTipsAndLines(); });
}

}  // namespace Qolibs
