// The skill editor's panels, cells and form widgets as the tool script reaches them, every public
// member under its own name. Components are held weakly; callbacks are script functions.
#include "tools/skilleditor/lua/wrap_skilleditor_panels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/script/LuaModule.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/TransformFromLua.h"
#include "tools/skilleditor/ChildComponentUtil.h"
#include "tools/skilleditor/STDropdown.h"
#include "tools/skilleditor/STInput.h"
#include "tools/skilleditor/SkillEditorBaseUI.h"
#include "tools/skilleditor/SkillEditorFunctCell.h"
#include "tools/skilleditor/SkillEditorIDCell.h"
#include "tools/skilleditor/SkillEditorIDListUI.h"
#include "tools/skilleditor/SkillEditorMainUI.h"
#include "tools/skilleditor/SkillEditorRootBGUI.h"
#include "tools/skilleditor/SkillEditorSelHeroCell.h"
#include "tools/skilleditor/SkillEditorSelHeroUI.h"
#include "tools/skilleditor/SkillEditorTimeUI.h"
#include "tools/skilleditor/lua/ScriptTimeBase.h"

namespace SkillEditor {
namespace {

using engine::LuaComponentRef;
using engine::LuaValue;

template <class T>
std::unique_ptr<LuaComponentRef<T>> Ref(T* component) {
    return component != nullptr ? std::make_unique<LuaComponentRef<T>>(component) : nullptr;
}

std::unique_ptr<engine::LuaGameObject> ObjectRef(engine::GameObject* object) {
    return object != nullptr ? std::make_unique<engine::LuaGameObject>(object) : nullptr;
}

// The three content-panel operations every content panel answers.
template <class T, class B>
B& ContentOps(B&& builder) {
    using R = LuaComponentRef<T>;
    return builder.Method("SetupSkillId", [](R* r, std::int32_t id) { r->get()->SetupSkillId(id); })
        .Method("SaveSkillId", [](R* r) { r->get()->SaveSkillId(); })
        .Method("RemoveSkillId", [](R* r) { r->get()->RemoveSkillId(); });
}

void RegisterChildUtil() {
    engine::LuaRegistry::Instance()
        .Class<ChildComponentUtil>("SkillEditor.ChildComponentUtil")
        .StaticFunction("GetChildren", [](const LuaValue& parent) {
            // Name to transform, as a script table.
            engine::LuaTable map = Qolibs::LuaModule::Instance().Env()->NewTable();
            for (const auto& [name, trans] : ChildComponentUtil::GetChildren(engine::TransformFromLua(parent))) {
                map.Set(name, Qolibs::LuaModule::Instance().Env()->MakeOwnedRef(
                                  std::make_unique<LuaComponentRef<engine::Transform>>(trans)));
            }
            return map;
        });
}

void RegisterForms() {
    using D = LuaComponentRef<STDropdown>;
    engine::LuaComponentClass<STDropdown>("SkillEditor.STDropdown", "STDropdown")
        .Method("SetOptList", [](D* d, std::vector<std::string> opts) { d->get()->SetOptList(std::move(opts)); })
        .Method("SetCallback", [](D* d, std::function<void(int)> call) { d->get()->SetCallback(std::move(call)); })
        .Method("SetSelIdx", [](D* d, int idx) { d->get()->SetSelIdx(idx); })
        .Method("GetSelIdx", [](D* d) { return d->get()->GetSelIdx(); })
        .Method("DropValueChanged", [](D* d, int idx) { d->get()->DropValueChanged(idx); });

    using I = LuaComponentRef<STInput>;
    engine::LuaComponentClass<STInput>("SkillEditor.STInput", "STInput")
        .Method("SetInputType",
                [](I* i, int type) { i->get()->SetInputType(static_cast<engine::InputField::ContentType>(type)); })
        .Method("SetInputTxt", [](I* i, const std::string& txt) { i->get()->SetInputTxt(txt); })
        .Method("GetInputStrVal", [](I* i) { return i->get()->GetInputStrVal(); })
        .Method("GetInputIntVal", [](I* i) { return i->get()->GetInputIntVal(); })
        .Method("GetInputFloatVal", [](I* i) { return i->get()->GetInputFloatVal(); })
        .Method("ResetDirty", [](I* i) { i->get()->ResetDirty(); })
        .Method("SetInputChangeCall", [](I* i, std::function<void()> call) { i->get()->SetInputChangeCall(std::move(call)); })
        .Method("InputValueChanged", [](I* i, const std::string& val) { i->get()->InputValueChanged(val); });
}

void RegisterContentPanels() {
    using B = LuaComponentRef<SkillEditorBaseUI>;
    ContentOps<SkillEditorBaseUI>(engine::LuaComponentClass<SkillEditorBaseUI>("SkillEditor.SkillEditorBaseUI",
                                                                                "SkillEditorBaseUI"))
        .Method("InitUI", [](B* b) { b->get()->InitUI(); })
        .Method("SetDefault", [](B* b) { b->get()->SetDefault(); })
        .Method("DisTypeChange", [](B* b, int idx) { b->get()->DisTypeChange(idx); })
        .Method("AnimatTypeChange", [](B* b, int idx) { b->get()->AnimatTypeChange(idx); })
        .Method("DisplayTypeChange", [](B* b, int idx) { b->get()->DisplayTypeChange(idx); })
        .Method("CameraTypeChange", [](B* b, int idx) { b->get()->CameraTypeChange(idx); })
        .Method("DisInputValChange", [](B* b) { b->get()->DisInputValChange(); })
        .Property("mAnimatType", [](B* b) { return Ref(b->get()->AnimatType()); })
        .Property("mEndTimeInput", [](B* b) { return Ref(b->get()->EndTimeInput()); })
        .Property("mDisType", [](B* b) { return Ref(b->get()->DisType()); })
        .Property("mDisInput", [](B* b) { return Ref(b->get()->DisInput()); })
        .Property("mDisplayType", [](B* b) { return Ref(b->get()->DisplayType()); })
        .Property("mCameraType", [](B* b) { return Ref(b->get()->CameraType()); });

    using T = LuaComponentRef<SkillEditorTimeUI>;
    ContentOps<SkillEditorTimeUI>(engine::LuaComponentClass<SkillEditorTimeUI>("SkillEditor.SkillEditorTimeUI",
                                                                                "SkillEditorTimeUI"))
        .Method("InitUI", [](T* t) { t->get()->InitUI(); })
        .Method("CellStatusCall", [](T* t, int status, LuaComponentRef<SkillEditorFunctCell>* cell) {
            t->get()->CellStatusCall(status, cell != nullptr ? cell->get() : nullptr);
        })
        .Method("ClearAllCells", [](T* t) { t->get()->ClearAllCells(); })
        .Method("ReLoadCell", [](T* t) { t->get()->ReLoadCell(); })
        .Method("ShowAllCell", [](T* t) { t->get()->ShowAllCell(); })
        .Method("ShowAudioCell", [](T* t) { t->get()->ShowAudioCell(); })
        .Method("ShowEftCell", [](T* t) { t->get()->ShowEftCell(); })
        .Method("ShowTargetCell", [](T* t) { t->get()->ShowTargetCell(); })
        .Method("ShowHitCell", [](T* t) { t->get()->ShowHitCell(); })
        .Method("AddFunctCell", [](T* t, ScriptTimeBase* tb) { t->get()->AddFunctCell(tb != nullptr ? tb->tb : nullptr); })
        .Property("mShowType", [](T* t) { return static_cast<int>(t->get()->showType()); });

    using S = LuaComponentRef<SkillEditorSelHeroUI>;
    ContentOps<SkillEditorSelHeroUI>(engine::LuaComponentClass<SkillEditorSelHeroUI>(
                                         "SkillEditor.SkillEditorSelHeroUI", "SkillEditorSelHeroUI"))
        .Method("SetUseCall", [](S* s, std::function<void(std::string)> call) {
            s->get()->SetUseCall([call = std::move(call)](const std::string& id) { call(id); });
        })
        .Method("LoadFileModel", [](S* s) { s->get()->LoadFileModel(); })
        .Method("AddCell", [](S* s, const std::string& id) { return Ref(s->get()->AddCell(id)); })
        .Method("ClearAllCell", [](S* s) { s->get()->ClearAllCell(); });
}

void RegisterCells() {
    using F = LuaComponentRef<SkillEditorFunctCell>;
    engine::LuaComponentClass<SkillEditorFunctCell>("SkillEditor.SkillEditorFunctCell", "SkillEditorFunctCell")
        .Method("GetTimeBase",
                [](F* f) -> std::unique_ptr<ScriptTimeBase> {
                    const auto& tb = f->get()->GetTimeBase();
                    return tb ? std::make_unique<ScriptTimeBase>(ScriptTimeBase{tb}) : nullptr;
                })
        .Method("SetStatusCall",
                [](F* f, std::function<void(int, LuaValue)> call) {
                    f->get()->SetStatusCall([call = std::move(call)](int status, SkillEditorFunctCell* cell) {
                        call(status, Qolibs::LuaModule::Instance().Env()->MakeOwnedRef(
                                         std::make_unique<LuaComponentRef<SkillEditorFunctCell>>(cell)));
                    });
                })
        .Method("IsNeedSave", [](F* f) { return f->get()->IsNeedSave(); })
        .Method("SetTimeData", [](F* f, ScriptTimeBase* tb) { f->get()->SetTimeData(tb != nullptr ? tb->tb : nullptr); })
        .Method("TypeChange", [](F* f, int idx) { f->get()->TypeChange(idx); })
        .Method("EftTypeChange", [](F* f, int idx) { f->get()->EftTypeChange(idx); })
        .Method("SetNeedSaveStatus", [](F* f, bool need) { f->get()->SetNeedSaveStatus(need); })
        .Method("SaveBtnClick", [](F* f) { f->get()->SaveBtnClick(); })
        .Method("DeleteBtnClick", [](F* f) { f->get()->DeleteBtnClick(); })
        .Method("InputChanget", [](F* f) { f->get()->InputChanget(); })
        .Method("OtherDropdownChange", [](F* f, int idx) { f->get()->OtherDropdownChange(idx); })
        .Method("UpdateCellHeight", [](F* f, float h) { f->get()->UpdateCellHeight(h); });

    using C = LuaComponentRef<SkillEditorIDCell>;
    engine::LuaComponentClass<SkillEditorIDCell>("SkillEditor.SkillEditorIDCell", "SkillEditorIDCell")
        .Property("CellType", [](C* c) { return c->get()->CellType; }, [](C* c, int v) { c->get()->CellType = v; })
        .Property("CellId", [](C* c) { return c->get()->CellId; }, [](C* c, int v) { c->get()->CellId = v; })
        .Method("SetID", [](C* c, int type, int id, const std::string& model) { c->get()->SetID(type, id, model); })
        .Method("SetTitle", [](C* c, const std::string& title) { c->get()->SetTitle(title); })
        .Method("UseBtnClick", [](C* c) { c->get()->UseBtnClick(); })
        .Method("SetUseCall", [](C* c, std::function<void(int, int)> call) { c->get()->SetUseCall(std::move(call)); })
        .Method("SingleColor", [](C* c) { c->get()->SingleColor(); })
        .Method("DoubleColor", [](C* c) { c->get()->DoubleColor(); })
        .Method("NormalColor", [](C* c, engine::Color* color) {
            if (color != nullptr) c->get()->NormalColor(*color);
        });

    using H = LuaComponentRef<SkillEditorSelHeroCell>;
    engine::LuaComponentClass<SkillEditorSelHeroCell>("SkillEditor.SkillEditorSelHeroCell", "SkillEditorSelHeroCell")
        .Property("m_id", [](H* h) { return h->get()->m_id; })
        .Method("SetTxt", [](H* h, const std::string& txt) { h->get()->SetTxt(txt); })
        .Method("UseBtnClick", [](H* h) { h->get()->UseBtnClick(); })
        .Method("SetUseCall", [](H* h, std::function<void(std::string)> call) {
            h->get()->SetUseCall([call = std::move(call)](const std::string& id) { call(id); });
        })
        .Method("SingleColor", [](H* h) { h->get()->SingleColor(); })
        .Method("DoubleColor", [](H* h) { h->get()->DoubleColor(); })
        .Method("NormalColor", [](H* h, engine::Color* color) {
            if (color != nullptr) h->get()->NormalColor(*color);
        });
}

void RegisterListAndFrame() {
    using L = LuaComponentRef<SkillEditorIDListUI>;
    engine::LuaComponentClass<SkillEditorIDListUI>("SkillEditor.SkillEditorIDListUI", "SkillEditorIDListUI")
        .Method("Setup", [](L* l) { l->get()->Setup(); })
        .Method("AddGroup", [](L* l, const std::string& title, int type, int id, const std::string& model) {
            return Ref(l->get()->AddGroup(title, type, id, model));
        })
        .Method("AddItem", [](L* l, const std::string& title, int id, const std::string& model) {
            l->get()->AddItem(title, id, model);
        })
        .Method("ClearGroup", [](L* l) { l->get()->ClearGroup(); })
        .Method("ClearItem", [](L* l) { l->get()->ClearItem(); })
        .Method("SetStopbyTrans", [](L* l, const LuaValue& t) { l->get()->SetStopbyTrans(engine::TransformFromLua(t)); })
        .Method("ItemContentToStopBy", [](L* l) { l->get()->ItemContentToStopBy(); })
        .Method("ItemContentBack", [](L* l) { l->get()->ItemContentBack(); })
        .Method("SetGroupClickCall", [](L* l, std::function<void(int, int)> call) { l->get()->SetGroupClickCall(std::move(call)); })
        .Method("SetItemClickCall", [](L* l, std::function<void(int, int)> call) { l->get()->SetItemClickCall(std::move(call)); })
        .Method("SetMainUI", [](L* l, LuaComponentRef<SkillEditorMainUI>* main) {
            l->get()->SetMainUI(main != nullptr ? main->get() : nullptr);
        })
        .Method("RefreshBtnClick", [](L* l) { l->get()->RefreshBtnClick(); });

    using R = LuaComponentRef<SkillEditorRootBGUI>;
    engine::LuaComponentClass<SkillEditorRootBGUI>("SkillEditor.SkillEditorRootBGUI", "SkillEditorRootBGUI")
        .Method("SetMainUI", [](R* r, LuaComponentRef<SkillEditorMainUI>* main) {
            r->get()->SetMainUI(main != nullptr ? main->get() : nullptr);
        })
        .Method("SetTitle", [](R* r, const std::string& title) { r->get()->SetTitle(title); })
        .Method("OpenAddTimeBtn", [](R* r, bool open) { r->get()->OpenAddTimeBtn(open); })
        .Method("SetId", [](R* r, std::int32_t id) { r->get()->SetId(id); })
        .Method("AddSkillClick", [](R* r) { r->get()->AddSkillClick(); })
        .Method("RenameClick", [](R* r) { r->get()->RenameClick(); })
        .Method("FinishClick", [](R* r) { r->get()->FinishClick(); })
        .Method("AddTimeClick", [](R* r) { r->get()->AddTimeClick(); })
        .Method("RemoveClick", [](R* r) { r->get()->RemoveClick(); })
        .Method("SaveClick", [](R* r) { r->get()->SaveClick(); })
        .Property("mIsEditType", [](R* r) { return static_cast<int>(r->get()->editType()); });

    using M = LuaComponentRef<SkillEditorMainUI>;
    engine::LuaComponentClass<SkillEditorMainUI>("SkillEditor.SkillEditorMainUI", "SkillEditorMainUI")
        .Method("Init", [](M* m) { m->get()->Init(); })
        .Method("ListSeletedSkillId", [](M* m, std::int32_t id) { m->get()->ListSeletedSkillId(id); })
        .Method("SetupSkillId", [](M* m, std::int32_t id) { m->get()->SetupSkillId(id); })
        .Method("SaveSkillId", [](M* m) { m->get()->SaveSkillId(); })
        .Method("RemoveSkillId", [](M* m) { m->get()->RemoveSkillId(); })
        .Method("AddTimeData", [](M* m) { m->get()->AddTimeData(); })
        .Method("onBaseClick", [](M* m) { m->get()->onBaseClick(); })
        .Method("onTimeClick", [](M* m) { m->get()->onTimeClick(); })
        .Method("onSeletedHeroClick", [](M* m) { m->get()->onSeletedHeroClick(); })
        .Method("LoadContentUI", [](M* m, const std::string& path) { return ObjectRef(m->get()->LoadContentUI(path)); })
        .Method("ShowRemoveAlert", [](M* m, std::int32_t id) { m->get()->ShowRemoveAlert(id); })
        .Property("mLastTimeScale", [](M* m) { return m->get()->lastTimeScale(); });
}

void RegisterEnums() {
    auto& registry = engine::LuaRegistry::Instance();
    using Show = SkillEditorTimeUI::ShowType;
    registry.Enum<Show>("SkillEditor.SkillEditorTimeUI.ShowType",
                        {{"ALL", 1}, {"AUDIO", 2}, {"EFT", 3}, {"TARGET", 4}, {"HIT", 5}});
    registry.Enum<SkillEditorSelHeroUI::SelToggle>("SkillEditor.SkillEditorSelHeroUI.SelToggle",
                                                   {{"HERO", 1}, {"ENEMY", 2}, {"COMPANION", 3}});
    registry.Enum<SkillEditorRootBGUI::EditType>("SkillEditor.SkillEditorRootBGUI.EditType",
                                                 {{"NONE", 1}, {"RENAME", 2}, {"ADDSKILL", 3}});
}

}  // namespace

void RegisterSkillEditorPanelsLua() {
    RegisterEnums();
    RegisterChildUtil();
    RegisterForms();
    RegisterContentPanels();
    RegisterCells();
    RegisterListAndFrame();
}

}  // namespace SkillEditor
